#pragma once
// Vector, rotation and colour helpers with the semantics every game file relies on.
// Angles are degrees. Euler angles apply Z first, then X, then Y, and read back each in 0..360.
// Heading is a rotation about +y: heading 0 faces +z, heading 90 faces +x.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Color = glm::vec4; // r, g, b, a in 0..1

inline constexpr glm::vec3 world_up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 world_forward{0.0f, 0.0f, 1.0f};

// Rotation from Euler angles in degrees (Z, then X, then Y).
glm::quat from_euler(const glm::vec3& degrees);
// Euler angles in degrees of a rotation, each in 0..360.
glm::vec3 to_euler(const glm::quat& rotation);

// Rotation whose +z faces `forward` and whose +y leans toward world up. A zero forward gives identity.
glm::quat look_rotation(const glm::vec3& forward, const glm::vec3& up = world_up);

// Moves `current` toward `target` by at most `max_step`; lands exactly on the target when the remaining
// distance is no larger than the step.
glm::vec3 move_towards(const glm::vec3& current, const glm::vec3& target, float max_step);
float move_towards(float current, float target, float max_step);

// Linear interpolation with t clamped to 0..1.
float lerp(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
Color lerp(const Color& a, const Color& b, float t);
// Normalised quaternion lerp along the shorter arc, t clamped to 0..1.
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);

// Two positions are equal when their squared distance is below 1e-10.
bool approx_equal(const glm::vec3& a, const glm::vec3& b);

// Heading helpers: the rotation of a heading, the direction it faces, and the heading of a rotation.
glm::quat heading_rotation(float heading_degrees);
glm::vec3 heading_direction(float heading_degrees);
float heading_of(const glm::quat& rotation);

// Wraps an angle in degrees into 0..360.
float wrap_degrees(float degrees);

} // namespace engine
