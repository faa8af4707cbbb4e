#pragma once
// The single ball of a level. During play it flies along its own facing at `speed`, rebounds by a
// look-ahead ray, is caught and aimed by the characters, and scores in the goal volumes. Other components
// talk to it through its public fields (who holds it, the fireball flag, the colours).
//
// Its work is split over the frame:
//   awake()            on creation: takes the flight speed from the designer's `speed`
//   start()            set-up before the first frame: finds the characters, places the ball at its holder
//   fixed_update()     every physics step, before the step: the motion and the look-ahead rebound
//   on_trigger_enter() after the step: the opponent (as a fireball), goal volumes and portals
//   late_update()      every frame, after every update: the catch tests, holding and aiming, the falling
//                      approach of a new regular match, the free ball's speed
// The playable area is x -9..9 and z -20..20; a ball found outside is put back toward the centre.

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"

#include <string_view>
#include <vector>

namespace engine {
class ConstantForce;
class MeshRenderer;
class Rigidbody;
struct RaycastHit;
class SpriteRenderer;
class TrailRenderer;
} // namespace engine

class EnemyController;
class PlayerController;

class Ball : public engine::Component {
public:
    static constexpr std::string_view type_name = "Ball";

    engine::LayerMask collisionMask;
    float speed = 0.0f;
    bool inPlayer = false;
    bool inEnemy = false;
    glm::vec3 targetPostition{0.0f};
    glm::vec3 heplerTargetPostition{0.0f};
    glm::vec3 playerTargetPorision{0.0f};
    engine::MeshRenderer* renderBall = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* fireBallVFX = nullptr;
    engine::TemplateRef hitVFX;
    PlayerController* player = nullptr;
    EnemyController* enemy = nullptr;
    engine::TrailRenderer* tril = nullptr;
    bool hitPlayer = false;
    bool hitBall = false;
    bool enemyOut = false;
    bool playerOut = false;
    bool enemyShot = false;
    engine::SpriteRenderer* glow = nullptr;
    bool fireBall = false;
    bool ghost = false;
    std::vector<engine::SpriteRenderer*> sprites; // recoloured to the holder's colour
    engine::Color enemyColor{1.0f};
    engine::Color playerColor{1.0f};
    float startSpeed = 0.0f;
    float goalspeed = 0.0f;
    bool falling = false;
    bool winPlayer = false;
    float posY = 0.0f;
    bool goal = false;
    bool goalS = false;
    bool pTrail = false;
    bool goalCheck = false;
    bool enemyG = false;
    bool playerG = false;
    int rekoshtCont = 0;
    engine::Rigidbody* rb = nullptr;
    engine::ConstantForce* cf = nullptr;
    float playerDist = 0.0f;
    float enemyDist = 0.0f;
    float fireballTimer = 5.0f;
    float flightTime = 0.0f;

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void start() override;
    void fixed_update() override;
    void late_update() override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    void BallMove();
    void Navigation();
    engine::Routine GoalDelay(bool goalPlayer);
    engine::Routine GhostDelay();
    engine::Routine TrailOn();

    void EnterGoal(engine::GameObject& volume, bool playerSide);
    float Rebound(const glm::vec3& direction, const engine::RaycastHit& hit);
    void KeepAboveGround();
    void SetSideColor(const engine::Color& color);
    void ShowTrail(bool shown);
    void ShowFireballLook();
};
