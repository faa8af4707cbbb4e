/*
 * Registers the component with the physics scene while it is enabled and withdraws it when
 * disabled. It applies no force itself; that happens in the scene's physics step.
 */
#include "platform/physics/ConstantForce.hpp"

#include "platform/core/World.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"

namespace engine {

void ConstantForce::reflect(Reflector& r) {
    r.field("force", force, "newtons, applied each physics step while the body is dynamic");
}

void ConstantForce::on_enable() {
    world().system<Physics>().scene().add_constant_force(*this);
}

void ConstantForce::on_disable() {
    world().system<Physics>().scene().remove_constant_force(*this);
}

} // namespace engine
