/*
 * Stores a sphere's radius, reports changes through the base class, and derives the world-space
 * shape from the object's scale.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::set_radius(float radius) {
    m_radius = radius;
    changed();
}

ShapeGeometry SphereCollider::geometry(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    ShapeGeometry shape;
    shape.kind = ShapeKind::Sphere;
    // Absolute values keep the radius from going negative under mirrored scales: 0.5 at scale (1,
    // -3, 2) gives 1.5.
    shape.radius = std::abs(m_radius) * std::max({s.x, s.y, s.z});
    return shape;
}

void SphereCollider::reflect(Reflector& r) {
    r.field("center", m_center, center_meaning);
    r.field("radius", m_radius, "world units before scale; follows the largest scale axis");
    r.field("isTrigger", m_trigger, trigger_meaning);
}

} // namespace engine
