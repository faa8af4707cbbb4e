#pragma once
// A bomb of a level template. It starts dormant (hidden, trigger off); the match controller arms every
// bomb of the level at once when the player has caught the ball often enough (the bomb wave). When the
// ball enters an armed bomb it goes off: every character of the half it lies in, within `radius`, is
// thrown and knocked out, and from then on every bomb of the match stays dormant (GameManager::BOOM).

#include "platform/core/Component.hpp"

#include <string_view>

namespace engine {
class Collider;
class Rigidbody;
class SphereCollider;
} // namespace engine

class Bomba : public engine::Component {
public:
    static constexpr std::string_view type_name = "Bomba";

    int caughtBalls = 5;
    float power = 10.0f;
    bool explode = false;
    engine::GameObject* Mesh = nullptr;
    engine::GameObject* explosionVFX = nullptr;
    engine::SphereCollider* sColl = nullptr;
    engine::Rigidbody* rb = nullptr;
    float radius = 20.0f;
    bool playerSide = false;

    void reflect(engine::Reflector& r) override;

    // Arms the bomb: shows its model and turns its trigger volume on. Missing parts are skipped.
    void ActivateBomba();
    // Dormant for good: hidden, trigger off, kinematic; logs "DISABLE BOMB" and empties the match
    // controller's bomb list so the wave cannot arm anything again in this match.
    void DisableBomba();

protected:
    // Sets the match controller's catch counter to caughtBalls + 1 and goes dormant.
    void start() override;
    // Disables the bomb on every frame while GameManager::BOOM is set.
    void update() override;
    // The ball sets it off; the object goes 1 s later.
    void on_trigger_enter(engine::Collider& other) override;
    // A destroyed bomb leaves the match controller's list, so the wave never acts on a freed bomb.
    void on_destroy() override;

private:
    // Throws the characters of the bomb's half within `radius`.
    void Detonate();
};
