/*
 * Holds a body's motion state and tells the physics scene when its mass, gravity use or kinematic
 * mode is set. Enabling and disabling add and remove the body there; in between, changed() passes
 * such edits on. Velocities and forces are only stored here, with no notice sent.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/core/World.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"

namespace engine {

void Rigidbody::set_mass(float kilograms) {
    m_mass = kilograms;
    changed();
}

void Rigidbody::set_use_gravity(bool use) {
    if (m_use_gravity == use)
        return;
    m_use_gravity = use;
    changed();
}

void Rigidbody::set_kinematic(bool kinematic) {
    // A repeated call must leave here, or it would wipe the velocity of a body already dynamic.
    if (m_kinematic == kinematic)
        return;
    m_kinematic = kinematic;
    m_velocity = glm::vec3(0.0f);
    m_angular_velocity = glm::vec3(0.0f);
    m_force = glm::vec3(0.0f);
    changed();
}

void Rigidbody::set_velocity(const glm::vec3& velocity) {
    if (!m_kinematic)
        m_velocity = velocity;
}

void Rigidbody::set_angular_velocity(const glm::vec3& velocity) {
    if (!m_kinematic)
        m_angular_velocity = velocity;
}

void Rigidbody::add_force(const glm::vec3& force) {
    if (!m_kinematic)
        m_force += force;
}

void Rigidbody::add_impulse(const glm::vec3& impulse) {
    // With mass 2, an impulse of 10 adds 5 units per second; a zero or negative mass divides by
    // 1e-7 instead.
    if (!m_kinematic)
        m_velocity += impulse / effective_mass();
}

void Rigidbody::reflect(Reflector& r) {
    r.field("mass", m_mass, "kilograms; impulses divide by it");
    r.field("drag", m_drag, "slowing of the velocity per second, 0 for none");
    r.field("angularDrag", m_angular_drag, "slowing of the spin per second");
    r.field("useGravity", m_use_gravity, "falls under gravity while dynamic");
    r.field("isKinematic", m_kinematic, "moved by code, not by forces");
    r.field("velocity", m_velocity, Access::State, "world units per second");
    r.field("angularVelocity", m_angular_velocity, Access::State, "radians per second about each axis");
}

void Rigidbody::on_enable() {
    m_in_world = true;
    world().system<Physics>().scene().add_body(*this);
}

void Rigidbody::on_disable() {
    m_in_world = false;
    world().system<Physics>().scene().remove_body(*this);
}

void Rigidbody::changed() {
    // While disabled the scene is not told; the setters' values wait in the fields until add_body
    // hands over the whole body.
    if (m_in_world)
        world().system<Physics>().scene().body_changed(*this);
}

} // namespace engine
