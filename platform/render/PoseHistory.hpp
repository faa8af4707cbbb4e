#pragma once
// Smooth drawing of objects moved in fixed steps. After every fixed step this system notes each object's
// world pose; the presentation then draws an object that the steps moved blended between its last two
// noted poses, by how far the frame has run into the next step, so a ball stepped at 50 Hz glides on a
// 60 Hz (or 144 Hz) screen. An object moved since the last step by per-frame code (a ball carried in a
// character's hands) is drawn where it is; so is one that jumped (a portal, a reset).
//
// It notes poses after the physics step only when it was made after the physics system, so the
// presentation makes it at its first frame, once the scene has built its systems.

#include "platform/core/System.hpp"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <unordered_map>

namespace engine {

class GameObject;

class PoseHistory : public System {
public:
    // Moves longer than this in one step are jumps, drawn without blending (world units).
    static constexpr float jump_distance = 2.0f;

    explicit PoseHistory(World& world) : System(world) {}

    void fixed_step(float step_seconds) override;

    // The matrix to draw `object` with this frame: blended when a fixed step moved it or one of its
    // parents, its own local_to_world otherwise.
    glm::mat4 draw_matrix(const GameObject& object) const;
    // How far the frame is into the next fixed step, 0..1.
    float blend() const;

private:
    struct Noted {
        std::uint64_t creation = 0; // tells a reused address from the object noted
        std::uint64_t step = 0;     // the step it was last noted at
        glm::vec3 position[2]{};    // the previous and the last step's pose
        glm::quat rotation[2]{};
    };

    // The correction that moves `object` from its current pose to its blended one, when it has one.
    bool correction(const GameObject& object, glm::mat4& out) const;

    std::unordered_map<const GameObject*, Noted> m_noted;
    std::uint64_t m_step = 0;
};

} // namespace engine
