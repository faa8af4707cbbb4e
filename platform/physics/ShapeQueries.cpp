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

// The squared distance from a box to the segment from `centre` - `half` `along` to `centre` + `half` `along`
// (`along` a unit vector), in the box's frame. The squared distance to a box is convex and, along the
// segment, quadratic between the points where a coordinate crosses a face plane: the least of each
// piece's own minimum is the answer, exactly.
float box_segment_distance2(const glm::vec3& box_half, const glm::vec3& centre, const glm::vec3& along,
                            float half) {
    const auto distance2_at = [&](float t) {
        const glm::vec3 p = centre + along * t;
        return distance2(p, glm::clamp(p, -box_half, box_half));
    };
    float cuts[8];
    int count = 0;
    cuts[count++] = -half;
    for (int i = 0; i < 3; ++i) {
        if (along[i] == 0.0f)
            continue;
        for (const float face : {-box_half[i], box_half[i]}) {
            const float t = (face - centre[i]) / along[i];
            if (t > -half && t < half)
                cuts[count++] = t;
        }
    }
    cuts[count++] = half;
    for (int k = 1; k < count; ++k) // an insertion sort of at most eight
        for (int m = k; m > 0 && cuts[m] < cuts[m - 1]; --m)
            std::swap(cuts[m], cuts[m - 1]);
    float best = distance2_at(-half);
    for (int k = 0; k + 1 < count; ++k) {
        const float from = cuts[k];
        const float to = cuts[k + 1];
        // Between two cuts each coordinate stays on one side of its faces: the axes outside add
        // (p_i - face_i)^2, a quadratic a t^2 + b t + c whose least point is at -b / 2a.
        const float middle = 0.5f * (from + to);
        float a = 0.0f;
        float b = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float p = centre[i] + along[i] * middle;
            if (p > box_half[i] || p < -box_half[i]) {
                const float offset = centre[i] - (p > 0.0f ? box_half[i] : -box_half[i]);
                a += along[i] * along[i];
                b += 2.0f * along[i] * offset;
            }
        }
        const float t = a > 0.0f ? std::clamp(-b / (2.0f * a), from, to) : middle;
        best = std::min({best, distance2_at(t), distance2_at(to)});
    }
    return best;
}

// The squared distance between the segments p0 + s u and q0 + t v, s in [-hu, hu], t in [-hv, hv], with u
// and v unit vectors.
float segment_segment_distance2(const glm::vec3& p0, const glm::vec3& u, float hu, const glm::vec3& q0,
                                const glm::vec3& v, float hv) {
    const glm::vec3 w = p0 - q0;
    const float b = glm::dot(u, v);
    const float d = glm::dot(u, w);
    const float e = glm::dot(v, w);
    const float denominator = 1.0f - b * b; // 0 for parallel segments
    float s = denominator > 1e-6f ? std::clamp((b * e - d) / denominator, -hu, hu) : 0.0f;
    float t = std::clamp(b * s + e, -hv, hv);
    s = std::clamp(b * t - d, -hu, hu);
    return distance2(p0 + u * s, q0 + v * t);
}

// Boxes by their separating axes: three face normals of each and the nine edge cross products.
bool boxes_overlap(const glm::vec3& ha, const glm::vec3& hb, const glm::mat3& r, const glm::vec3& t) {
    // r[j][i] is b's axis j along a's axis i.
    glm::mat3 abs_r;
    for (int j = 0; j < 3; ++j)
        abs_r[j] = glm::abs(r[j]);
    for (int i = 0; i < 3; ++i) {
        const float reach = ha[i] + hb[0] * abs_r[0][i] + hb[1] * abs_r[1][i] + hb[2] * abs_r[2][i];
        if (std::abs(t[i]) > reach)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float reach = glm::dot(ha, abs_r[j]) + hb[j];
        if (std::abs(glm::dot(t, r[j])) > reach)
            return false;
    }
    // An edge pair that is (nearly) parallel gives a cross product of nearly zero length, on which rounding
    // alone could part two touching boxes: a little slack keeps such axes from separating anything.
    constexpr float slack = 1e-6f;
    for (int j = 0; j < 3; ++j)
        abs_r[j] += glm::vec3(slack);
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis a_i x b_j.
            const float reach =
                ha[i1] * abs_r[j][i2] + ha[i2] * abs_r[j][i1] + hb[j1] * abs_r[j2][i] + hb[j2] * abs_r[j1][i];
            const float apart = t[i2] * r[j][i1] - t[i1] * r[j][i2];
            if (std::abs(apart) > reach)
                return false;
        }
    }
    return true;
}

glm::vec3 unit_axis(int axis) {
    glm::vec3 v(0.0f);
    v[axis] = 1.0f;
    return v;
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

bool shapes_overlap(const ShapeGeometry& a, const ShapeGeometry& b, const glm::mat3& b_axes,
                    const glm::vec3& b_centre) {
    if (b.kind == ShapeKind::Sphere)
        return sphere_overlaps_shape(a, b_centre, b.radius);
    if (a.kind == ShapeKind::Sphere)
        return sphere_overlaps_shape(b, glm::transpose(b_axes) * -b_centre, a.radius);
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box)
        return boxes_overlap(a.half_extents, b.half_extents, b_axes, b_centre);
    if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule) {
        const float reach = a.radius + b.radius;
        return segment_segment_distance2(glm::vec3(0.0f), unit_axis(a.axis), a.half_segment, b_centre,
                                         b_axes[b.axis], b.half_segment) <= reach * reach;
    }
    // A box and a capsule: the capsule's core segment in the box's frame.
    if (a.kind == ShapeKind::Box)
        return box_segment_distance2(a.half_extents, b_centre, b_axes[b.axis], b.half_segment) <=
               b.radius * b.radius;
    const glm::mat3 a_axes = glm::transpose(b_axes);
    return box_segment_distance2(b.half_extents, a_axes * -b_centre, a_axes[a.axis], a.half_segment) <=
           a.radius * a.radius;
}

} // namespace engine
