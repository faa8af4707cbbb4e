#pragma once
// What a level or tutorial template holds for a match on it to be playable, and what it likely means.
//
// Faults are what the game cannot play: no player, opponent or ball with a body and a collider, no goal
// of a side with a trigger. A fault refuses the load. Everything else is advice, a warning that leaves the
// template playable: walls that leave the pitch open or a slot narrower than the ball, objects beyond the
// usual arena, portals that do not pair up, moving obstacles leaving the pitch, a layer the ball's
// look-ahead misses, a second goal of a side, a ball at speed 0, off its layer or starting in a goal, no
// floor under a character, a helper on the centre line, the aim marker under the character, a bomb that
// is not a trigger, two objects of one name, a scale of 0, below 0 or above 1000.
//
// The pitch is the template's floor: the largest collider whose top is the playing surface; the walls
// must close its edges and the arena is the pitch and a rim of 2 round it.
//
// The rules apply to every file under levels/ and tutorial/, and to any other file that holds a player, an
// opponent or a ball (a draft anywhere) except rigs (rigs/) and scenes (scenes/). Registered with the data
// layer, so `rebound validate` and every load in a run apply them.

namespace engine {
class FileRules;
}

void register_level_rules(engine::FileRules& rules);
