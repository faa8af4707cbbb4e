#pragma once
// Turning a character toward a point on the pitch, world up kept up.

#include "platform/core/Transform.hpp"

// Turns `transform` so its forward points at `point`. A point on the object itself gives no direction
// and leaves the rotation as it is.
inline void face_point(engine::Transform& transform, const glm::vec3& point) {
    const glm::vec3 direction = point - transform.position();
    if (glm::dot(direction, direction) > 1e-12f)
        transform.set_rotation(engine::look_rotation(direction));
}
