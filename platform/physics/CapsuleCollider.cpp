/*
 * Holds a capsule's radius, height and direction and derives its scaled shape from them. Each
 * setter ends in changed, without which the physics world would keep the old shape.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::set_radius(float radius) {
    m_radius = radius;
    changed();
}

void CapsuleCollider::set_height(float height) {
    m_height = height;
    changed();
}

void CapsuleCollider::set_direction(CapsuleDirection direction) {
    m_direction = direction;
    changed();
}

ShapeGeometry CapsuleCollider::geometry(const glm::vec3& scale) const {
    // The direction indexes the scale vector below, so an out-of-range value is clamped to a real
    // axis.
    const int axis = std::clamp(static_cast<int>(m_direction), 0, 2);
    const glm::vec3 s = glm::abs(scale);
    // The radius follows the larger of the two scale axes across the capsule.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ShapeGeometry shape;
    shape.kind = ShapeKind::Capsule;
    shape.axis = axis;
    shape.radius = std::abs(m_radius) * across;
    // Half the straight part, caps excluded. Radius 0.5 and height 2 along Y at scale (1, 3, 2)
    // give radius 1 and half segment 3 - 1 = 2; a short capsule stops at 0.
    shape.half_segment = std::max(0.0f, std::abs(m_height) * s[axis] * 0.5f - shape.radius);
    return shape;
}

void CapsuleCollider::reflect(Reflector& r) {
    r.field("center", m_center, center_meaning);
    r.field("radius", m_radius, "world units before scale");
    r.field("height", m_height, "end to end, caps included, world units before scale");
    r.field("direction", m_direction, "the axis the capsule lies along");
    r.field("isTrigger", m_trigger, trigger_meaning);
}

} // namespace engine
