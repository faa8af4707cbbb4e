#pragma once
// Makes the physics components creatable by name from data: BoxCollider, SphereCollider, CapsuleCollider,
// Rigidbody and ConstantForce.

#include "platform/core/Registry.hpp"

namespace engine {

class FieldNotes;

void register_physics_components(ComponentRegistry& registry);
// Notes on their fields, for the component reference.
void register_physics_field_notes(FieldNotes& notes);

} // namespace engine
