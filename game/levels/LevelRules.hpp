#pragma once
// What a level or tutorial template must hold for a match on it to be playable and to end: the
// characters and the ball once each, both goals, walls closing the pitch, everything inside the arena,
// portals in linked pairs, moving obstacles that stay on the pitch, and a ball whose look-ahead sees
// every surface it must rebound off. Registered with the data layer, so `rebound validate` and every
// load in a run refuse a template that breaks one, with a fault naming the object.

namespace engine {
class FileRules;
}

void register_level_rules(engine::FileRules& rules);
