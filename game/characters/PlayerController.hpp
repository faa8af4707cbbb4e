#pragma once
// The player's character: one finger turned into running, catching, aiming and throwing, inside the
// player's half (z < 0). One per level template.

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"

#include <string_view>

namespace engine {
class Animator;
class BoxCollider;
class Image;
class Rigidbody;
} // namespace engine

class Ball;
class GameManager;

class PlayerController : public engine::Component {
public:
    static constexpr std::string_view type_name = "PlayerController";

    engine::LayerMask mask;                  // declared, unused
    engine::GameObject* smoke = nullptr;     // hidden by a bomb blast, shown again on recovery
    float speed = 0.0f;                      // drag movement: interpolation factor per second
    float offsetZ = 0.0f;                    // declared, unused
    bool startGame = false;                  // cleared before the first frame, set at every throw
    bool outThis = false;                    // knocked out by a bomb blast
    engine::GameObject* point = nullptr;     // aim marker; parked at (0, -1, 0) without the ball
    engine::GameObject* cameraPos = nullptr; // the win camera's anchor
    engine::Image* fireball_bar = nullptr;   // fireball charge meter
    engine::GameObject* root = nullptr;      // the model: the object carrying the animator
    Ball* ball = nullptr;
    float zPos = 0.0f;            // declared, unused
    glm::vec3 posClick{0.0f};     // press point minus position at the press; 0 = no press
    glm::vec3 pDown{0.0f};        // world point of the press
    glm::vec3 rootOffset{0.0f};   // (0, root y, -1), not read
    glm::vec3 handStartPos{0.0f}; // declared, unused
    glm::vec3 newPos{0.0f};       // drag movement target
    glm::vec3 look{0.0f};         // point faced this frame
    engine::BoxCollider* bColl = nullptr;
    engine::Animator* anim = nullptr;
    engine::Rigidbody* rb = nullptr;
    bool run = false;               // animator bool "run"
    bool getball = false;           // the catch haptic played for this holding
    float move = 0.0f;              // animator float "move": -1 or 1
    float side = 0.0f;              // animator float "side": -1 or 1
    float swipeDist = 0.0f;         // finger distance from the press point
    float secTime = 10.0f;          // declared, unused
    bool swipeOff = false;          // the drag passed its threshold: movement is live
    bool inBall = false;            // this holding has been counted for the fireball
    bool winAnim = false;           // the win animation has started
    float fireballTimer = 5.0f;     // knock-out countdown, game seconds
    glm::vec3 fireballExpPos{0.0f}; // where the character was knocked out; put back there
    int interval = 10;              // animator update period, frames
    int intervalShort = 3;          // forced-throw period during the post-hit lock, frames

    void reflect(engine::Reflector& r) override;

    // One frame of touch handling: catch while dragging, press, hold and drag, release, the forced throw
    // of the post-hit lock, then aim and facing.
    void PlayerControl(GameManager& match);
    // After a won second part: faces -z and plays the "win" animation, once.
    void WinMatchAnim();
    // 0.2 s after a throw: the ball may catch itself on the character again, and the body turns dynamic.
    engine::Routine DisableKinematic();

protected:
    void awake() override;
    void start() override;
    // All per-frame work runs after every component's update.
    void late_update() override;

private:
    // Where the pointer ray meets the pitch; a ray that meets nothing gives (0, 0, 0) and no collider.
    struct PointerHit {
        glm::vec3 point{0.0f};
        bool collider = false;
    };
    GameManager* Match();
    PointerHit CastPointer() const;
    void RecordPress(GameManager& match, const PointerHit& hit);
    void KnockedOut(GameManager& match);
    void Catch(GameManager& match);
    void Hold(GameManager& match);
    void Drag(GameManager& match, const PointerHit& hit);
    void Release(GameManager& match);
    void ForcedThrow(GameManager& match);
    void AimAndFace(const GameManager& match);
    void ThrowSteps(GameManager& match);

    bool noMatchReported = false; // the log has said once that the scene has no match controller
};
