#pragma once
// Colliders: the shapes objects collide, trigger and are found by queries with. A collider is in the
// physics world while it is enabled on an active object; its layer and tag are its object's, and its pose
// is its object's, shifted by `center` (in the object's frame, scaled with the object).
//
// A collider moves with the Rigidbody on its own object; colliders on other objects, children included,
// are separate. A collider whose object has no rigid body is static: code may still move it, and the
// physics world follows before the next step or query.
//
// Triggers push nothing. When a trigger and another collider start or stop touching, and at least one of
// their objects has a rigid body (kinematic counts), the components of both objects get
// on_trigger_enter / on_trigger_exit after the physics step. Disabling or destroying either collider of a
// contact sends its exits at once.

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/ShapeQueries.hpp"

#include <cstdint>
#include <string_view>

namespace engine {

namespace detail {
class PhysicsScene;
class TriggerAlgorithm;
class TriggerContacts;
struct ColliderEntry;
} // namespace detail

class Collider : public Component {
public:
    // A reference to any collider (a field of type Collider*) names the base in data faults.
    static constexpr std::string_view type_name = "Collider";

    bool is_trigger() const { return m_trigger; }
    void set_trigger(bool trigger);
    // The shape's centre in the object's frame, before the object's scale.
    const glm::vec3& center() const { return m_center; }
    void set_center(const glm::vec3& center);

    // The shape in world units on an object of this (lossy) scale, about the collider's own centre.
    virtual ShapeGeometry geometry(const glm::vec3& scale) const = 0;

protected:
    Collider() = default;

    void on_enable() override;
    void on_disable() override;
    // A field changed: the physics world rebuilds this collider before its next step or query.
    void changed();

    glm::vec3 m_center{0.0f};
    bool m_trigger = false;
    // The meanings of the two fields every shape reflects.
    static constexpr std::string_view center_meaning =
        "offset of the shape from the object, in its frame, scaled with it";
    static constexpr std::string_view trigger_meaning = "reports overlaps and pushes nothing";

private:
    friend class detail::PhysicsScene;
    friend class detail::TriggerAlgorithm;
    friend class detail::TriggerContacts;

    detail::ColliderEntry* m_entry = nullptr; // while in the physics world
    std::uint64_t m_serial = 0;               // new at every joining of the world; 0 while out of it
};

} // namespace engine
