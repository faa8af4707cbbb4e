/*
 * Turns a pose into one model matrix per drawn shape. Constant tables describe the skeleton and
 * the shapes hung on it, and the pose supplies only rotations, a root offset and a body scale. A
 * caller picks a part list, either the body or a pattern's extras, and passes it to part_matrices
 * with the same pose and model, so the extras follow the body exactly. The matrices come back in
 * the order of the list, so a part's slot is found at the same index. Nothing is kept between
 * calls.
 */
#include "platform/render/HumanoidRig.hpp"

#include "platform/graphics/SkinnedMeshRenderer.hpp"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

using enum Joint;

// Matches the leg lengths below, so change them together: the knee rests at 0.9 - 0.05 - 0.42 =
// 0.43, and the shoe, centred 0.39 below it and 0.09 tall, has its sole at -0.005, about ground
// level.
constexpr float hips_height = 0.9f;

// Rest offsets from the parent joint and the parent of each joint, by Joint.
struct JointDef {
    Joint parent;
    glm::vec3 offset;
};
// Rows are looked up by the Joint's number, so they must keep the enum's order, and a parent must
// come before its children. Offsets add up along the chain at rest: the neck sits at 0.9 + 0.12 +
// 0.5 = 1.52. The hips name themselves as parent, a value that is not read because they are the
// root.
constexpr std::array<JointDef, joint_count> joints{{
    {Hips, {0.0f, hips_height, 0.0f}},     // Hips: from the feet
    {Hips, {0.0f, 0.12f, 0.0f}},           // Chest: the waist bends here
    {Chest, {0.0f, 0.5f, 0.0f}},           // Head: the neck
    {Chest, {-0.25f, 0.44f, 0.0f}},        // UpperArmLeft: shoulder
    {UpperArmLeft, {0.0f, -0.28f, 0.0f}},  // ForearmLeft: elbow
    {Chest, {0.25f, 0.44f, 0.0f}},         // UpperArmRight
    {UpperArmRight, {0.0f, -0.28f, 0.0f}}, // ForearmRight
    {Hips, {-0.11f, -0.05f, 0.0f}},        // ThighLeft: hip
    {ThighLeft, {0.0f, -0.42f, 0.0f}},     // ShinLeft: knee
    {Hips, {0.11f, -0.05f, 0.0f}},         // ThighRight
    {ThighRight, {0.0f, -0.42f, 0.0f}},    // ShinRight
}};

constexpr int skin = SkinnedMeshRenderer::skin_slot, shorts = SkinnedMeshRenderer::shorts_slot,
              shoes = SkinnedMeshRenderer::shoes_slot, hair = SkinnedMeshRenderer::hair_slot,
              socks = SkinnedMeshRenderer::socks_slot, shirt = SkinnedMeshRenderer::shirt_slot;

// Capsules are 2 units tall and 1 across, spheres and boxes 1 across.
constexpr std::array<HumanoidPart, 24> body{{
    {Hips, MeshKind::Sphere, {0.0f, 0.0f, 0.0f}, {0.4f, 0.3f, 0.27f}, shorts},
    {Chest, MeshKind::Capsule, {0.0f, 0.22f, 0.0f}, {0.44f, 0.24f, 0.27f}, shirt},
    {Chest, MeshKind::Sphere, {0.0f, 0.05f, 0.0f}, {0.38f, 0.22f, 0.25f}, shirt},
    {Head, MeshKind::Cylinder, {0.0f, 0.0f, 0.0f}, {0.1f, 0.06f, 0.1f}, skin},
    {Head, MeshKind::Sphere, {0.0f, 0.2f, 0.0f}, {0.42f, 0.42f, 0.4f}, skin},
    {Head, MeshKind::Sphere, {0.0f, 0.285f, -0.03f}, {0.44f, 0.3f, 0.43f}, hair},
    {Head, MeshKind::Sphere, {-0.085f, 0.21f, 0.19f}, {0.06f, 0.08f, 0.04f}, HumanoidRig::fixed_color_slot},
    {Head, MeshKind::Sphere, {0.085f, 0.21f, 0.19f}, {0.06f, 0.08f, 0.04f}, HumanoidRig::fixed_color_slot},
    {UpperArmLeft, MeshKind::Capsule, {0.0f, -0.07f, 0.0f}, {0.14f, 0.09f, 0.14f}, shirt},
    {UpperArmLeft, MeshKind::Capsule, {0.0f, -0.17f, 0.0f}, {0.11f, 0.12f, 0.11f}, skin},
    {ForearmLeft, MeshKind::Capsule, {0.0f, -0.12f, 0.0f}, {0.1f, 0.13f, 0.1f}, skin},
    {ForearmLeft, MeshKind::Sphere, {0.0f, -0.29f, 0.0f}, {0.16f, 0.17f, 0.16f}, skin},
    {UpperArmRight, MeshKind::Capsule, {0.0f, -0.07f, 0.0f}, {0.14f, 0.09f, 0.14f}, shirt},
    {UpperArmRight, MeshKind::Capsule, {0.0f, -0.17f, 0.0f}, {0.11f, 0.12f, 0.11f}, skin},
    {ForearmRight, MeshKind::Capsule, {0.0f, -0.12f, 0.0f}, {0.1f, 0.13f, 0.1f}, skin},
    {ForearmRight, MeshKind::Sphere, {0.0f, -0.29f, 0.0f}, {0.16f, 0.17f, 0.16f}, skin},
    {ThighLeft, MeshKind::Capsule, {0.0f, -0.1f, 0.0f}, {0.19f, 0.12f, 0.19f}, shorts},
    {ThighLeft, MeshKind::Capsule, {0.0f, -0.29f, 0.0f}, {0.15f, 0.13f, 0.15f}, skin},
    {ShinLeft, MeshKind::Capsule, {0.0f, -0.19f, 0.0f}, {0.14f, 0.17f, 0.14f}, socks},
    {ShinLeft, MeshKind::Box, {0.0f, -0.39f, 0.05f}, {0.14f, 0.09f, 0.27f}, shoes},
    {ThighRight, MeshKind::Capsule, {0.0f, -0.1f, 0.0f}, {0.19f, 0.12f, 0.19f}, shorts},
    {ThighRight, MeshKind::Capsule, {0.0f, -0.29f, 0.0f}, {0.15f, 0.13f, 0.15f}, skin},
    {ShinRight, MeshKind::Capsule, {0.0f, -0.19f, 0.0f}, {0.14f, 0.17f, 0.14f}, socks},
    {ShinRight, MeshKind::Box, {0.0f, -0.39f, 0.05f}, {0.14f, 0.09f, 0.27f}, shoes},
}};

// Drawn over the body for a kit's pattern, in the trim colour. Hoops wrap the chest's straight middle a
// hair outside it; sleeves cover the shirt's sleeves, and a collar rings the neck.
constexpr int trim = HumanoidRig::trim_slot;
// The chest capsule is 0.48 tall with its straight part from 0.10 to 0.34 above the joint, so
// hoops centred from 0.13 to 0.31 stay clear of the rounded ends. They are 0.455 wide against the
// chest's 0.44, which keeps them in front of the shirt.
constexpr std::array<HumanoidPart, 3> hoops{{
    {Chest, MeshKind::Cylinder, {0.0f, 0.13f, 0.0f}, {0.455f, 0.024f, 0.285f}, trim},
    {Chest, MeshKind::Cylinder, {0.0f, 0.22f, 0.0f}, {0.455f, 0.024f, 0.285f}, trim},
    {Chest, MeshKind::Cylinder, {0.0f, 0.31f, 0.0f}, {0.455f, 0.024f, 0.285f}, trim},
}};
// The sleeves share the joint and offset of the shirt's own sleeve capsules and are only slightly
// larger, 0.155 across against 0.14, so they hide them in any pose. Resizing one means resizing
// the other.
constexpr std::array<HumanoidPart, 3> sleeves{{
    {UpperArmLeft, MeshKind::Capsule, {0.0f, -0.07f, 0.0f}, {0.155f, 0.1f, 0.155f}, trim},
    {UpperArmRight, MeshKind::Capsule, {0.0f, -0.07f, 0.0f}, {0.155f, 0.1f, 0.155f}, trim},
    {Chest, MeshKind::Cylinder, {0.0f, 0.44f, 0.0f}, {0.2f, 0.035f, 0.16f}, trim},
}};

} // namespace

std::span<const HumanoidPart> HumanoidRig::parts() {
    return body;
}

// The spans view constant tables that live as long as the program, so callers may hold on to them.
std::span<const HumanoidPart> HumanoidRig::pattern_parts(KitPattern pattern) {
    switch (pattern) {
    case KitPattern::Hoops:
        return hoops;
    case KitPattern::Sleeves:
        return sleeves;
    case KitPattern::Plain:
        break;
    }
    // An empty span gives callers a loop of no steps, so a plain kit needs no special case.
    return {};
}

void HumanoidRig::part_matrices(const HumanoidPose& pose, const glm::mat4& model, std::span<glm::mat4> out,
                                std::span<const HumanoidPart> parts) {
    // The output may be longer than the part list; entries past its end are left untouched.
    assert(out.size() >= parts.size());
    // Joints are listed parents first, so one pass builds every joint's frame.
    std::array<glm::mat4, joint_count> frame;
    for (std::size_t j = 0; j < joint_count; ++j) {
        const glm::mat4 local =
            glm::translate(glm::mat4(1.0f), joints[j].offset) * glm::mat4_cast(pose.rotation[j]);
        // The root chain applies from right to left: the hips turn by their own rotation, then by
        // the root rotation, about the hip joint because the lift to hip height comes after. The
        // root offset follows, then the body scale about the model's origin at the feet. The scale
        // therefore stretches the offset too: an offset of 0.5 under a vertical scale of 1.1 lifts
        // the body 0.55.
        if (j == static_cast<std::size_t>(Hips))
            frame[j] = model * glm::scale(glm::mat4(1.0f), pose.body_scale) *
                       glm::translate(glm::mat4(1.0f), pose.root_offset) *
                       glm::translate(glm::mat4(1.0f), joints[j].offset) *
                       glm::mat4_cast(pose.root_rotation) * glm::mat4_cast(pose.rotation[j]);
        else
            frame[j] = frame[static_cast<std::size_t>(joints[j].parent)] * local;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const HumanoidPart& part = parts[i];
        // The part's own scale goes in last and stays out of the joint frames; otherwise a wide
        // chest would widen the head and arms hung from it.
        out[i] = frame[static_cast<std::size_t>(part.joint)] * glm::translate(glm::mat4(1.0f), part.offset) *
                 glm::scale(glm::mat4(1.0f), part.scale);
    }
}

} // namespace engine
