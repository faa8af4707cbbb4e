#pragma once
// A fireball that hits a character knocks it off its feet: the body turns dynamic and is thrown up and
// along the ball's flight.

#include "platform/anim/Animator.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <algorithm>

inline constexpr float knock_out_seconds = 5.0f; // game seconds a knocked-out character is down
inline constexpr float fireball_push = 50.0f;    // impulse along the ball's forward axis
inline constexpr float fireball_lift = 30.0f;    // impulse along the ball's up axis
// A thrown character lands inside the walls of every arena (world units from the centre).
inline constexpr float knocked_out_reach_x = 7.5f;
inline constexpr float knocked_out_reach_z = 15.0f;

// Plays the tumble, hands `body` to the physics world and, when there is a ball (`flight`, its pose),
// throws the body along the ball's flight.
inline void knock_out(engine::Rigidbody& body, engine::Animator* animator, const engine::Transform* flight) {
    if (animator)
        animator->set_trigger("fly");
    body.set_kinematic(false);
    if (flight) {
        body.add_impulse(flight->forward() * fireball_push);
        body.add_impulse(flight->up() * fireball_lift);
    }
}

// One frame of a thrown character's flight (`seconds` of game time). Its collider is off while it is
// knocked out, so nothing holds the body up: it falls by `gravity` even when the body goes without (the
// opponent's hovers in play), lands at `floor`, the height it stood at on the pitch, and does not sail
// past the walls, out of the camera's view. A body made kinematic meanwhile is left where it is.
inline void fly_knocked_out(engine::Rigidbody& body, engine::Transform& pose, float floor,
                            const glm::vec3& gravity, float seconds) {
    if (body.is_kinematic())
        return;
    glm::vec3 velocity = body.velocity();
    if (!body.use_gravity())
        velocity += gravity * seconds;
    glm::vec3 at = pose.position();
    const glm::vec3 inside{std::clamp(at.x, -knocked_out_reach_x, knocked_out_reach_x), std::max(at.y, floor),
                           std::clamp(at.z, -knocked_out_reach_z, knocked_out_reach_z)};
    if (inside.x != at.x)
        velocity.x = 0.0f;
    if (inside.y != at.y && velocity.y < 0.0f)
        velocity.y = 0.0f;
    if (inside.z != at.z)
        velocity.z = 0.0f;
    if (inside != at)
        pose.set_position(inside);
    if (velocity != body.velocity())
        body.set_velocity(velocity);
}
