/*
 * Ties a collider's presence in the physics scene to its enabled state, and passes later field
 * changes on to the scene.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/World.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"

namespace engine {

void Collider::set_trigger(bool trigger) {
    // Setting the same value again costs no rebuild; set_center makes no such check.
    if (m_trigger == trigger)
        return;
    m_trigger = trigger;
    changed();
}

void Collider::set_center(const glm::vec3& center) {
    m_center = center;
    changed();
}

void Collider::on_enable() {
    world().system<Physics>().scene().add_collider(*this);
}

void Collider::on_disable() {
    world().system<Physics>().scene().remove_collider(*this);
}

void Collider::changed() {
    // With no entry the collider is not in the physics world, so there is nothing to rebuild.
    if (m_entry)
        world().system<Physics>().scene().collider_changed(*this);
}

} // namespace engine
