#pragma once
// A rigid body: gives its object mass and motion. A dynamic body is moved by the physics world (gravity,
// forces, impulses, contacts) and writes its pose back to the transform after every step; a kinematic one
// follows its transform and pushes dynamic bodies without being pushed. Either may change into the other
// at any time. The body's shape is the first enabled non-trigger collider on its own object (or, failing
// that, its first trigger); with no enabled collider it still moves, touching nothing. Further colliders on
// the object ride along with it.
//
// Units: kilograms, world units, seconds; forces in newtons, impulses in newton seconds.

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <string_view>

namespace engine {

namespace detail {
class PhysicsScene;
}

class Rigidbody : public Component {
public:
    static constexpr std::string_view type_name = "Rigidbody";

    float mass() const { return m_mass; }
    void set_mass(float kilograms);
    // Linear drag: each step the velocity shrinks by the factor 1 / (1 + drag x step seconds).
    float drag() const { return m_drag; }
    void set_drag(float drag) { m_drag = drag; }
    float angular_drag() const { return m_angular_drag; }
    void set_angular_drag(float drag) { m_angular_drag = drag; }
    bool use_gravity() const { return m_use_gravity; }
    void set_use_gravity(bool use);

    bool is_kinematic() const { return m_kinematic; }
    // Turning kinematic stops the body; turning dynamic starts it at rest where its transform is.
    void set_kinematic(bool kinematic);

    // World units per second, as of the last step or set; always zero while kinematic.
    const glm::vec3& velocity() const { return m_velocity; }
    void set_velocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    const glm::vec3& angular_velocity() const { return m_angular_velocity; }
    void set_angular_velocity(const glm::vec3& velocity);

    // Pushes through the centre of mass over the next physics step. Ignored while kinematic.
    void add_force(const glm::vec3& force);
    // Changes the velocity at once by impulse / mass. Ignored while kinematic.
    void add_impulse(const glm::vec3& impulse);

    void reflect(Reflector& r) override;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    friend class detail::PhysicsScene;

    void changed();
    // The mass the simulation uses: a mass that is not positive counts as a tiny one.
    float effective_mass() const { return m_mass > min_mass ? m_mass : min_mass; }

    static constexpr float min_mass = 1e-7f;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angular_drag = 0.05f;
    bool m_use_gravity = true;
    bool m_kinematic = false;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angular_velocity{0.0f};
    glm::vec3 m_force{0.0f}; // added since the last step; cleared by it
    bool m_in_world = false;
};

} // namespace engine
