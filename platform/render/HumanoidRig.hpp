#pragma once
// The humanoid: a character built from the procedural shapes, hung on a small skeleton so a pose can
// swing its limbs. It stands on its object's origin, faces +z and is about 1.9 units tall, its head and
// hands drawn big so that a figure 32 pixels tall on a phone still shows where it looks and what it
// holds; the ball, flying at 1.5, passes at shoulder height.
//
// Each part wears one of the renderer's material slots (skin, shorts, shoes, hair, socks, shirt: see
// SkinnedMeshRenderer). The eyes keep their own dark colour. A kit's pattern adds a few parts over the
// shirt in the kit's trim colour.

#include "platform/graphics/LookTable.hpp"
#include "platform/graphics/Renderer.hpp"

#include <array>
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <span>

namespace engine {

enum class Joint : std::size_t {
    Hips,
    Chest,
    Head,
    UpperArmLeft,
    ForearmLeft,
    UpperArmRight,
    ForearmRight,
    ThighLeft,
    ShinLeft,
    ThighRight,
    ShinRight,
    Count,
};

inline constexpr std::size_t joint_count = static_cast<std::size_t>(Joint::Count);

// Local rotations of every joint relative to its rest pose, and a lift of the whole body (a jump).
struct HumanoidPose {
    std::array<glm::quat, joint_count> rotation;
    glm::vec3 root_offset{0.0f};
    glm::quat root_rotation{1.0f, 0.0f, 0.0f, 0.0f}; // about the hips: leans and tumbles
    glm::vec3 body_scale{1.0f};                      // about the feet: squash and stretch

    HumanoidPose() { rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
};

struct HumanoidPart {
    Joint joint;
    MeshKind shape;
    glm::vec3 offset; // from the joint, at rest
    glm::vec3 scale;  // of the unit shape
    int slot;         // material slot, fixed_color_slot or trim_slot
};

class HumanoidRig {
public:
    static constexpr int fixed_color_slot = -1;
    static constexpr int trim_slot = -2; // the kit's trim colour
    static constexpr glm::vec4 eye_color{0.08f, 0.08f, 0.12f, 1.0f};

    static std::span<const HumanoidPart> parts();
    // The parts a kit's pattern draws over the body; none for a plain shirt.
    static std::span<const HumanoidPart> pattern_parts(KitPattern pattern);
    // The model matrix of each of `parts` (the body's by default), in their order, for a body posed by
    // `pose` at `model`.
    static void part_matrices(const HumanoidPose& pose, const glm::mat4& model, std::span<glm::mat4> out,
                              std::span<const HumanoidPart> parts = HumanoidRig::parts());
};

} // namespace engine
