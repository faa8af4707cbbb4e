#pragma once
// Turning a character or the ball toward a point on the pitch, about the vertical only.

#include "platform/core/Transform.hpp"

// Turns `transform` about the vertical so its forward points at `point` seen from above; the forward
// stays level whatever the heights. The ball flies along its forward, so a point below or above it (the
// ground point of a character, seen from a ball at flight height) would tilt it, and a tilted ball climbs
// and flies slower over the pitch. A point straight above, below or on the object gives no direction and
// leaves the rotation as it is.
inline void face_point(engine::Transform& transform, const glm::vec3& point) {
    glm::vec3 direction = point - transform.position();
    direction.y = 0.0f;
    if (glm::dot(direction, direction) > 1e-12f)
        transform.set_rotation(engine::look_rotation(direction));
}
