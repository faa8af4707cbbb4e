#pragma once
// What a recycled copy must keep from one use to the next, as one string: each part's name, tag, layer and
// active flag, its pose (the root's aside, which every use sets anew), and each component's enabled flag
// and designer fields, in creation order. Debug builds take it of the first copy a pool builds and check
// every copy parked against it, so a copy that something changed stops the run where it is parked instead
// of coming back changed (World::recycle_copies).

#include <span>
#include <string>

namespace engine {

class GameObject;

// The parts of one copy, its root first.
std::string copy_print(std::span<GameObject* const> parts);

} // namespace engine
