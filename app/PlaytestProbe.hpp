#pragma once
// What `rebound playtest` reads of a match each frame: the match controller's score, clock and result, and
// where its ball is and what it meets (a portal, a bomb, a fireball, a helper). Changes nothing.

#include "app/PlaytestTally.hpp"

namespace engine {
class World;
}

Glance glance_at(engine::World& world);
