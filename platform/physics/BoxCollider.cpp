/*
 * Describes a box to the physics world in world-scaled half extents, and reports a new size
 * through changed().
 */
#include "platform/physics/BoxCollider.hpp"

namespace engine {

void BoxCollider::set_size(const glm::vec3& size) {
    m_size = size;
    changed();
}

ShapeGeometry BoxCollider::geometry(const glm::vec3& scale) const {
    ShapeGeometry shape;
    shape.kind = ShapeKind::Box;
    // abs keeps the extents positive under a mirroring scale: size 2 at scale -3 gives 3.
    shape.half_extents = glm::abs(m_size * scale) * 0.5f;
    return shape;
}

void BoxCollider::reflect(Reflector& r) {
    r.field("center", m_center);
    r.field("size", m_size);
    r.field("isTrigger", m_trigger);
}

} // namespace engine
