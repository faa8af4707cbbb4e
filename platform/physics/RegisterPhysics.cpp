/*
 * Two functions introduce the five physics components to the rest of the engine: one adds the
 * types to a registry, the other hands over short texts about their fields. The texts are keyed by
 * plain strings, so renaming a component or a field in its reflect() needs the same change here.
 */
#include "platform/physics/RegisterPhysics.hpp"

#include "platform/core/FieldNotes.hpp"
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

void register_physics_field_notes(FieldNotes& notes) {
    // The three colliders share this note and the next, so a change of wording here reaches all of
    // them.
    const FieldNotes::Note centre{"center",
                                  "offset of the shape from the object, in its frame, scaled with it"};
    const FieldNotes::Note trigger{"isTrigger", "reports overlaps and pushes nothing"};
    notes.add("BoxCollider",
              {centre, {"size", "full extent along the object's axes, before its scale"}, trigger});
    // The names match those in SphereCollider::reflect; the scale rule is the one its geometry()
    // applies.
    notes.add("SphereCollider",
              {centre, {"radius", "world units before scale; follows the largest scale axis"}, trigger});
    notes.add("CapsuleCollider", {centre,
                                  {"radius", "world units before scale"},
                                  {"height", "end to end, caps included, world units before scale"},
                                  {"direction", "the axis the capsule lies along"},
                                  trigger});
    // Both velocities are listed although Rigidbody::reflect marks them Access::State, unlike the
    // settings above them.
    notes.add("Rigidbody", {{"mass", "kilograms; impulses divide by it"},
                            {"drag", "slowing of the velocity per second, 0 for none"},
                            {"angularDrag", "slowing of the spin per second"},
                            {"useGravity", "falls under gravity while dynamic"},
                            {"isKinematic", "moved by code, not by forces"},
                            {"velocity", "world units per second"},
                            {"angularVelocity", "radians per second about each axis"}});
    notes.add("ConstantForce", {{"force", "newtons, applied each physics step while the body is dynamic"}});
}

} // namespace engine
