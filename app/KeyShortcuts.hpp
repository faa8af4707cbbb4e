#pragma once
// What the keyboard does in a window. The keys press the scene's own buttons, found by name, so a key
// does exactly what a tap on that button does:
//   Space, Enter  the primary button on screen: PLAY, TAP TO PLAY, NEXT, TRY AGAIN (over the level map,
//                 PLAY plays the next level, as a tap on it does);
//   Esc, P        back out: the open settings question or panel or the level map, else pause or resume
//                 play;
//   Esc           on a screen with nothing to back out of, in the title scene: quit.
// A button counts when a player could press it (active and enabled); the first in each list does.

#include <string_view>

namespace engine {
class World;
} // namespace engine

enum class Shortcut { Primary, Back, Pause };

// Applies one key's shortcut; true when it pressed something or quit.
bool apply_shortcut(engine::World& world, Shortcut shortcut);
