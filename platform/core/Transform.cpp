/*
 * Holds a pose as local values only and works out world values on request by walking up the
 * parents, so moving a parent needs no pass over its children. Each setter ends in changed(),
 * which stamps the transform with a new world pose count. Code that keeps results derived from a
 * pose can compare pose_version_in_hierarchy() with an earlier reading instead of recomputing the
 * pose.
 */
#include "platform/core/Transform.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::changed() {
    m_pose_version = m_owner.world().note_pose_change();
}

// A parent's change stamps the parent alone, so the newest stamp on the path to the root decides.
// With 5 here and 9 on the parent the result is 9.
std::uint64_t Transform::pose_version_in_hierarchy() const {
    std::uint64_t version = m_pose_version;
    for (const GameObject* p = m_owner.parent(); p; p = p->parent())
        version = std::max(version, p->transform().m_pose_version);
    return version;
}

void Transform::set_local_position(const glm::vec3& position) {
    m_local_position = position;
    changed();
}

void Transform::set_local_rotation(const glm::quat& rotation) {
    m_local_rotation = glm::normalize(rotation);
    changed();
}

void Transform::set_local_scale(const glm::vec3& scale) {
    m_local_scale = scale;
    changed();
}

glm::vec3 Transform::lossy_scale() const {
    glm::vec3 scale = m_local_scale;
    for (const Transform* up = parent(); up; up = up->parent())
        scale *= up->m_local_scale;
    return scale;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(m_local_position) : m_local_position;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * m_local_rotation : m_local_rotation;
}

// The world point is converted into the parent's space first, because the stored value is always
// local.
void Transform::set_position(const glm::vec3& position) {
    const Transform* p = parent();
    set_local_position(p ? p->inverse_transform_point(position) : position);
}

void Transform::set_rotation(const glm::quat& rotation) {
    const Transform* p = parent();
    set_local_rotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

void Transform::set_position_and_rotation(const glm::vec3& position, const glm::quat& rotation) {
    set_position(position);
    set_rotation(rotation);
}

glm::mat4 Transform::local_to_world() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_local_position) * glm::mat4_cast(m_local_rotation) *
                      glm::scale(glm::mat4(1.0f), m_local_scale);
    const Transform* p = parent();
    return p ? p->local_to_world() * local : local;
}

// Scale, then rotation, then translation, then the parents. Unrotated, with position x = 1 and
// scale 2, local x = 3 becomes 7.
glm::vec3 Transform::transform_point(const glm::vec3& local_point) const {
    const glm::vec3 here = m_local_position + m_local_rotation * (m_local_scale * local_point);
    const Transform* p = parent();
    return p ? p->transform_point(here) : here;
}

// Undoes transform_point from the outermost parent inward: 7 becomes (7 - 1) / 2 = 3. Each scale
// component up the tree must be nonzero, since it is a divisor.
glm::vec3 Transform::inverse_transform_point(const glm::vec3& world_point) const {
    const Transform* p = parent();
    const glm::vec3 in_parent = p ? p->inverse_transform_point(world_point) : world_point;
    return (glm::inverse(m_local_rotation) * (in_parent - m_local_position)) / m_local_scale;
}

} // namespace engine
