#pragma once
// The pitch is the ground plane y = 0: characters and the ball aim and are placed by points on it.

#include <glm/vec3.hpp>

// The point of the ground straight below (or above) `p`.
inline glm::vec3 on_ground(const glm::vec3& p) {
    return {p.x, 0.0f, p.z};
}
