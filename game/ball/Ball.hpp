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

    engine::LayerMask collisionMask;       // layers the look-ahead ray tests
    float speed = 0.0f;                    // world units per scaled second; 0 while held or stopped
    bool inPlayer = false;                 // the player's character holds the ball
    bool inEnemy = false;                  // the opponent holds the ball
    glm::vec3 targetPostition{0.0f};       // falling-approach target; the opponent while it holds the ball
    glm::vec3 heplerTargetPostition{0.0f}; // declared, unused
    glm::vec3 playerTargetPorision{0.0f};  // aim point while the player holds the ball
    engine::MeshRenderer* renderBall = nullptr; // visible body; translucent in ghost mode
    engine::GameObject* arrow = nullptr;        // aim arrow, shown while a holder aims
    engine::GameObject* fireBallVFX = nullptr;  // shown exactly while fireBall is set
    engine::TemplateRef hitVFX;                 // effect copied at each rebound off a block, for 1 s
    PlayerController* player = nullptr;
    EnemyController* enemy = nullptr;
    engine::TrailRenderer* tril = nullptr; // own trail; its colour shows the side that last touched the ball
    bool hitPlayer = false;                // the player holds the ball (false while the opponent does)
    bool hitBall = false;                  // thrown: flies raised toward height 1.5
    bool enemyOut = false;                 // the opponent is knocked out by the fireball and cannot catch
    bool playerOut = false;                // the player's character may not catch by nearness
    bool enemyShot = false;                // shot by the opponent and still within its catch distance
    engine::SpriteRenderer* glow = nullptr;
    bool fireBall = false;
    bool ghost = false;                           // passes blocks and helpers, for 0.5 s after a goal
    std::vector<engine::SpriteRenderer*> sprites; // recoloured to the holder's colour
    engine::Color enemyColor{1.0f};               // replaced by the arena colour at every reset
    engine::Color playerColor{1.0f};
    float startSpeed = 0.0f; // flight speed: speed at creation
    float goalspeed = 0.0f;  // speed after a goal: startSpeed / 1.5
    bool falling = false;    // falling approach at the start of a regular match
    bool winPlayer = false;  // the falling approach aims at the opponent
    float posY = 0.0f;       // height given in the current physics step
    bool goal = false;       // first wait of the goal routine: the free ball's speed is not refreshed
    bool goalS = false;      // scored and not held since: flies at goalspeed
    bool pTrail = false;     // trail suppressed after a portal
    bool goalCheck = false;  // a goal is being processed; further goal entries are ignored
    bool enemyG = false;     // entered the opponent's goal: the next rebound takes a random heading
    bool playerG = false;    // entered the player's goal: likewise
    int rekoshtCont = 0;     // sideways rebounds since last held or corrected
    engine::Rigidbody* rb = nullptr;
    engine::ConstantForce* cf = nullptr;
    float playerDist = 0.0f;    // from the player's character, refreshed every frame
    float enemyDist = 0.0f;     // from the opponent, refreshed every frame
    float fireballTimer = 5.0f; // game seconds of fireball left; back to 5 when it runs out
    float flightTime = 0.0f;    // game seconds in play since the ball was last held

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
