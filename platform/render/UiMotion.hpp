#pragma once
// What an animation does to a UI element this frame: a scale about its centre, an offset in reference
// units, a fade, and for the countdown banner the number to show in place of its labels.

#include <glm/vec2.hpp>

namespace engine {

struct UiMotion {
    float scale = 1.0f;
    glm::vec2 offset{0.0f}; // reference units, y up
    float alpha = 1.0f;
    int countdown = 0; // 3, 2, 1 while a countdown runs; 0 otherwise
    float countdown_scale = 1.0f;
    float countdown_alpha = 1.0f;
};

} // namespace engine
