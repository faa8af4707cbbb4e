#pragma once
// A fireball that hits a character knocks it off its feet: the body turns dynamic and is thrown up and
// along the ball's flight.

#include "platform/anim/Animator.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"

constexpr float fireball_push = 50.0f; // impulse along the ball's forward axis
constexpr float fireball_lift = 30.0f; // impulse along the ball's up axis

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
