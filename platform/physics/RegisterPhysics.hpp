#pragma once
// Makes the physics components creatable by name from data: BoxCollider, SphereCollider, CapsuleCollider,
// Rigidbody and ConstantForce.

#include "platform/core/Registry.hpp"

namespace engine {

void register_physics_components(ComponentRegistry& registry);

} // namespace engine
