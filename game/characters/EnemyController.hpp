#pragma once
// The computer-controlled opponent, in the opponent's half (z > 0): wanders, chases, catches and shoots
// back. One per level template.

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

#include <string_view>

namespace engine {
class Animator;
class Collider;
class BoxCollider;
class MeshRenderer;
class Rigidbody;
class SkinnedMeshRenderer;
} // namespace engine

class Ball;
class PlayerController;

class EnemyController : public engine::Component {
public:
    static constexpr std::string_view type_name = "EnemyController";

    float speed = 0.0f;
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::MeshRenderer* cap = nullptr;
    engine::GameObject* smoke = nullptr;
    bool outThis = false;
    Ball* ball = nullptr;
    glm::vec3 newPos{0.0f};
    glm::vec3 targetPostition{0.0f};
    PlayerController* player = nullptr;
    engine::Animator* anim = nullptr;
    bool boom = false;
    engine::Rigidbody* rb = nullptr;
    engine::BoxCollider* bColl = nullptr;
    bool fireBallMode = false;
    bool newCheckPoint = false;
    bool run = false;
    bool hit = false;
    bool shotPending = false;
    bool blocking = false;
    float move = 0.0f;
    float zPosLimit = 16.5f;
    float walkTime = 3.0f;
    float fireballTimer = 5.0f;
    glm::vec3 fireballExpPos{0.0f};
    int interval = 10;

    void reflect(engine::Reflector& r) override;

    // The opponent side's colour onto the cap (slot 0) and the body (slots 1 and 5).
    void SwichColor();
    // Knocked flying by the fireball (fire = true), back 5 s of game time later where it was hit.
    void FireBall(bool fire);
    // One frame of the decision rules: watch during a goal sequence, wander while the player holds the
    // ball, chase a loose ball, step behind a held ball and shoot.
    void Move();
    // 0.7 s later a new waypoint may be chosen.
    engine::Routine NewPosPointDelay();
    // 0.7 s later the ball is let go, and shot unless this shot has already fired; the shot leaves,
    // out of the opponent's reach before it may catch the ball again.
    engine::Routine ShootDelay();

protected:
    void awake() override;
    void start() override;
    void update() override;
    // Contact with a "Block" makes the body dynamic until it ends.
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    void Recover();
    void Wander(float step);
    void Chase(float step);
    void HoldAndShoot(float step);
    void UpdateRun();
    // Waypoint z kept between the centre line's margin and zPosLimit.
    float LimitZ(float z) const;
    glm::vec3 WanderPoint();
    glm::vec3 ShootingSpot();
};
