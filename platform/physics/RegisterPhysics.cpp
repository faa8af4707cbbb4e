/*
 * Registers the collider, body and force component types with the caller's registry, one templated
 * call per type; a further type needs its own include and call here.
 */
#include "platform/physics/RegisterPhysics.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/ConstantForce.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace engine {

void register_physics_components(ComponentRegistry& registry) {
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<Rigidbody>();
    registry.add<ConstantForce>();
}

} // namespace engine
