#include "platform/physics/ShapeQueries.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

std::optional<ShapeRayHit> raycast_box(const glm::vec3& half, const glm::vec3& origin,
                                       const glm::vec3& direction, float max_distance) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enter_axis = -1;
    float enter_side = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = origin[i];
        const float d = direction[i];
        const float h = half[i];
        if (o <= -h || o >= h)
            inside = false;
        if (d == 0.0f) {
            if (o < -h || o > h)
                return std::nullopt;
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        float side = -1.0f; // heading +: enters through the -h face
        if (near > far) {
            std::swap(near, far);
            side = 1.0f;
        }
        if (near > enter) {
            enter = near;
            enter_axis = i;
            enter_side = side;
        }
        leave = std::min(leave, far);
    }
    if (inside || enter_axis < 0 || enter < 0.0f || enter > leave || enter > max_distance)
        return std::nullopt;
    ShapeRayHit hit;
    hit.distance = enter;
    hit.normal[enter_axis] = enter_side;
    return hit;
}

std::optional<ShapeRayHit> raycast_sphere(float radius, const glm::vec3& origin, const glm::vec3& direction,
                                          float max_distance) {
    const float b = glm::dot(origin, direction);
    const float c = glm::dot(origin, origin) - radius * radius;
    if (c < 0.0f || b > 0.0f) // inside, or outside and heading away
        return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return std::nullopt;
    const float t = std::max(0.0f, -b - std::sqrt(discriminant));
    if (t > max_distance)
        return std::nullopt;
    const glm::vec3 point = origin + direction * t;
    const float length = glm::length(point);
    ShapeRayHit hit;
    hit.distance = t;
    hit.normal = length > 0.0f ? point / length : -direction;
    return hit;
}

// The point of a capsule's core segment nearest to `p`.
glm::vec3 nearest_on_segment(const glm::vec3& p, int axis, float half_segment) {
    glm::vec3 q(0.0f);
    q[axis] = std::clamp(p[axis], -half_segment, half_segment);
    return q;
}

float distance2(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

std::optional<ShapeRayHit> raycast_capsule(const ShapeGeometry& shape, const glm::vec3& origin,
                                           const glm::vec3& direction, float max_distance) {
    const float r = shape.radius;
    const int axis = shape.axis;
    if (distance2(origin, nearest_on_segment(origin, axis, shape.half_segment)) < r * r)
        return std::nullopt;
    std::optional<ShapeRayHit> best;
    // The side wall: the infinite cylinder, kept where it lies between the caps.
    glm::vec3 o = origin;
    glm::vec3 d = direction;
    o[axis] = 0.0f;
    d[axis] = 0.0f;
    const float a = glm::dot(d, d);
    if (a > 0.0f) {
        const float b = glm::dot(o, d);
        const float c = glm::dot(o, o) - r * r;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = origin[axis] + t * direction[axis];
            if (t >= 0.0f && t <= max_distance && std::abs(along) <= shape.half_segment) {
                const glm::vec3 radial = o + d * t;
                const float length = glm::length(radial);
                best = ShapeRayHit{t, length > 0.0f ? radial / length : -direction};
            }
        }
    }
    // The two caps; a cap sphere's hit only counts where the side wall has not been met first.
    for (const float end : {-shape.half_segment, shape.half_segment}) {
        glm::vec3 centre(0.0f);
        centre[axis] = end;
        const auto cap = raycast_sphere(r, origin - centre, direction, max_distance);
        if (cap && (!best || cap->distance < best->distance))
            best = cap;
    }
    return best;
}

} // namespace

std::optional<ShapeRayHit> raycast_shape(const ShapeGeometry& shape, const glm::vec3& origin,
                                         const glm::vec3& direction, float max_distance) {
    switch (shape.kind) {
    case ShapeKind::Box:
        return raycast_box(shape.half_extents, origin, direction, max_distance);
    case ShapeKind::Sphere:
        return raycast_sphere(shape.radius, origin, direction, max_distance);
    case ShapeKind::Capsule:
        return raycast_capsule(shape, origin, direction, max_distance);
    }
    return std::nullopt;
}

bool sphere_overlaps_shape(const ShapeGeometry& shape, const glm::vec3& centre, float radius) {
    switch (shape.kind) {
    case ShapeKind::Box: {
        const glm::vec3 nearest = glm::clamp(centre, -shape.half_extents, shape.half_extents);
        return distance2(centre, nearest) <= radius * radius;
    }
    case ShapeKind::Sphere: {
        const float reach = radius + shape.radius;
        return glm::dot(centre, centre) <= reach * reach;
    }
    case ShapeKind::Capsule: {
        const float reach = radius + shape.radius;
        return distance2(centre, nearest_on_segment(centre, shape.axis, shape.half_segment)) <= reach * reach;
    }
    }
    return false;
}

} // namespace engine
