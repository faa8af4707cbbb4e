#pragma once
// Exact tests against the three collider shapes, each in its own frame: centred on the origin, a capsule's
// core segment along one of the axes. Queries use these instead of Bullet's iterative casts, so hit
// points, normals and distances are exact and a ray that starts inside a shape never hits it.

#include "platform/core/Math.hpp"

#include <cstdint>
#include <optional>

namespace engine {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

// A shape in world units (scale already applied).
struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 half_extents{0.5f}; // box
    float radius = 0.5f;          // sphere and capsule
    float half_segment = 0.0f;    // capsule: half the distance between the centres of its two caps
    int axis = 1;                 // capsule: its core segment lies along x (0), y (1) or z (2)

    bool operator==(const ShapeGeometry&) const = default;
};

struct ShapeRayHit {
    float distance = 0.0f;  // along the unit direction, from the origin
    glm::vec3 normal{0.0f}; // outward unit normal at the hit, in the shape's frame
};

// The first point where a ray enters the shape, within `max_distance`. `direction` is a unit vector.
// A ray whose origin lies strictly inside the shape reports nothing; one starting on the surface and
// heading in hits at distance 0.
std::optional<ShapeRayHit> raycast_shape(const ShapeGeometry& shape, const glm::vec3& origin,
                                         const glm::vec3& direction, float max_distance);

// True when a sphere touches or overlaps the shape.
bool sphere_overlaps_shape(const ShapeGeometry& shape, const glm::vec3& centre, float radius);

// True when two shapes touch or overlap. `b` stands at `b_centre` with its axes the columns of `b_axes`
// (a rotation), both in `a`'s frame.
bool shapes_overlap(const ShapeGeometry& a, const ShapeGeometry& b, const glm::mat3& b_axes,
                    const glm::vec3& b_centre);

} // namespace engine
