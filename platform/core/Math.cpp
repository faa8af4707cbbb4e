/*
 * Converts between Euler degrees, quaternions and headings, and steps or blends values toward a
 * target. Angles come in and go out as degrees and turn into radians only next to the
 * trigonometry. to_euler takes apart the Y * X * Z product that from_euler builds, and heading_of
 * reads its result from there. The functions share no state, so call order does not matter.
 */
#include "platform/core/Math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float radians_per_degree = 0.017453292519943295f;

glm::quat axis_rotation(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees * radians_per_degree, axis);
}

} // namespace

float wrap_degrees(float degrees) {
    // fmod keeps the sign of its input: 725 gives 5, but -90 stays -90 and needs the extra turn to
    // become 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // fmod of a tiny negative value can round back up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::quat from_euler(const glm::vec3& degrees) {
    return axis_rotation(degrees.y, {0, 1, 0}) * axis_rotation(degrees.x, {1, 0, 0}) *
           axis_rotation(degrees.z, {0, 0, 1});
}

glm::vec3 to_euler(const glm::quat& rotation) {
    // The matrix is Ry * Rx * Rz; glm indexes it as m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin(x). Rounding can push it just past 1, where asin would return NaN.
    const float sin_x = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sin_x);
    float y = 0.0f;
    float z = 0.0f;
    // Near the poles cos(x) approaches 0 and both atan2 calls would work on rounding noise.
    if (std::abs(sin_x) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so Z is taken as 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrap_degrees(x / radians_per_degree), wrap_degrees(y / radians_per_degree),
            wrap_degrees(z / radians_per_degree)};
}

glm::quat look_rotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = glm::normalize(forward);
    // The operand order matters: swapped, x would flip and +y would end up pointing away from
    // `up`.
    glm::vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Forward is parallel to up: any right vector perpendicular to it will do.
        x = glm::cross(glm::vec3(0, 0, 1), z);
        if (glm::dot(x, x) < 1e-12f)
            x = glm::cross(glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::vec3 move_towards(const glm::vec3& current, const glm::vec3& target, float max_step) {
    const glm::vec3 to_target = target - current;
    const float distance_squared = glm::dot(to_target, to_target);
    // The zero test avoids a division by zero below. A negative step moves away from the target,
    // so its square must not count as reach.
    if (distance_squared == 0.0f || (max_step >= 0.0f && distance_squared <= max_step * max_step))
        return target;
    return current + to_target / std::sqrt(distance_squared) * max_step;
}

float move_towards(float current, float target, float max_step) {
    if (std::abs(target - current) <= max_step)
        return target;
    return current + (target > current ? max_step : -max_step);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Color lerp(const Color& a, const Color& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; a negative dot means b's sign leads the long way round.
    const glm::quat end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + end * t);
}

bool approx_equal(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    // The limit is squared, so it amounts to a distance of 1e-5.
    return glm::dot(d, d) < 1e-10f;
}

glm::quat heading_rotation(float heading_degrees) {
    return axis_rotation(heading_degrees, {0, 1, 0});
}

glm::vec3 heading_direction(float heading_degrees) {
    const float h = heading_degrees * radians_per_degree;
    return {std::sin(h), 0.0f, std::cos(h)};
}

float heading_of(const glm::quat& rotation) {
    return to_euler(rotation).y;
}

} // namespace engine
