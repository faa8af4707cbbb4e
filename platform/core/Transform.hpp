#pragma once
// The pose of a game object: local position, rotation and scale relative to its parent, and the world
// pose derived from them. Euler angles are degrees (Z, then X, then Y) read back in 0..360.

#include "platform/core/Math.hpp"

#include <cstdint>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return m_owner; }
    Transform* parent() const;

    const glm::vec3& local_position() const { return m_local_position; }
    const glm::quat& local_rotation() const { return m_local_rotation; }
    const glm::vec3& local_scale() const { return m_local_scale; }
    void set_local_position(const glm::vec3& position);
    void set_local_rotation(const glm::quat& rotation);
    void set_local_scale(const glm::vec3& scale);
    glm::vec3 local_euler_angles() const { return to_euler(m_local_rotation); }
    void set_local_euler_angles(const glm::vec3& degrees) { set_local_rotation(from_euler(degrees)); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    void set_position(const glm::vec3& position);
    void set_rotation(const glm::quat& rotation);
    glm::vec3 euler_angles() const { return to_euler(rotation()); }
    void set_euler_angles(const glm::vec3& degrees) { set_rotation(from_euler(degrees)); }
    void set_position_and_rotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // The product of the local scales up the tree: the world scale, ignoring the shear a turned child of
    // a non-uniformly scaled parent would have.
    glm::vec3 lossy_scale() const;

    glm::mat4 local_to_world() const;
    glm::vec3 transform_point(const glm::vec3& local_point) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world_point) const;

    // When the world pose last changed: the latest world pose count (World::pose_epoch) at a change of
    // the pose, parent or layer of this object or of any object up its tree, at the cost of a walk up
    // the parents instead of the pose arithmetic.
    std::uint64_t pose_version_in_hierarchy() const;

private:
    friend class GameObject;

    void changed();

    GameObject& m_owner;
    glm::vec3 m_local_position{0.0f};
    glm::quat m_local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_local_scale{1.0f};
    std::uint64_t m_pose_version = 0;
};

} // namespace engine
