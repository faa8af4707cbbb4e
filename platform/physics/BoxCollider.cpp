/*
 * Stores the box's size and turns it into world-space half extents on request. The setter calls
 * changed so the physics world rebuilds the shape.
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
    // A mirrored scale still gives positive extents: size 2 at scale -3 yields 3.
    shape.half_extents = glm::abs(m_size * scale) * 0.5f;
    return shape;
}

void BoxCollider::reflect(Reflector& r) {
    r.field("center", m_center, center_meaning);
    r.field("size", m_size, "full extent along the object's axes, before its scale");
    r.field("isTrigger", m_trigger, trigger_meaning);
}

} // namespace engine
