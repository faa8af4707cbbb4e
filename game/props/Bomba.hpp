#pragma once
// A bomb of a level template. It starts dormant (hidden, trigger off); the match controller arms every
// bomb of the level at once when the player has caught the ball often enough (the bomb wave).

#include "platform/core/Component.hpp"

#include <string_view>

namespace engine {
class Rigidbody;
class SphereCollider;
} // namespace engine

class Bomba : public engine::Component {
public:
    static constexpr std::string_view type_name = "Bomba";

    int caughtBalls = 5; // catches after the first one of a match before the wave
    float power = 10.0f; // scale of the blast impulse
    bool explode = false;
    engine::GameObject* Mesh = nullptr;         // the visible model
    engine::GameObject* explosionVFX = nullptr; // shown at the detonation
    engine::SphereCollider* sColl = nullptr;    // the trigger volume
    engine::Rigidbody* rb = nullptr;            // kept kinematic
    float radius = 20.0f;                       // blast radius, world units
    bool playerSide = false;                    // lay on the player's half at its detonation

    void reflect(engine::Reflector& r) override;

    // Arms the bomb: shows its model and turns its trigger volume on. Missing parts are skipped.
    void ActivateBomba();

protected:
    // A destroyed bomb leaves the match controller's list, so the wave never acts on a freed bomb.
    void on_destroy() override;
};
