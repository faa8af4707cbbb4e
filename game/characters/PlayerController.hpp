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

    engine::LayerMask mask;
    engine::GameObject* smoke = nullptr;
    float speed = 0.0f;
    float offsetZ = 0.0f;
    bool startGame = false;
    bool outThis = false;
    engine::GameObject* point = nullptr;
    engine::GameObject* cameraPos = nullptr;
    engine::Image* fireball_bar = nullptr;
    engine::GameObject* root = nullptr;
    Ball* ball = nullptr;
    float zPos = 0.0f;
    glm::vec3 posClick{0.0f};
    glm::vec3 pDown{0.0f};
    glm::vec3 rootOffset{0.0f};
    glm::vec3 handStartPos{0.0f};
    glm::vec3 newPos{0.0f};
    glm::vec3 look{0.0f};
    engine::BoxCollider* bColl = nullptr;
    engine::Animator* anim = nullptr;
    engine::Rigidbody* rb = nullptr;
    bool run = false;
    bool getball = false;
    float move = 0.0f;
    float side = 0.0f;
    float swipeDist = 0.0f;
    float secTime = 10.0f;
    bool swipeOff = false;
    bool inBall = false;
    bool winAnim = false;
    float fireballTimer = 5.0f;
    glm::vec3 fireballExpPos{0.0f};
    int interval = 10;
    int intervalShort = 3;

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

    // Reference pixels to screen pixels.
    float ReferencePixels() const;
    // Whether a finger pressed on the character's figure on screen, where the thumb hides what is there.
    bool PressedOnFigure() const;
    // The aim marker for `aim`: moved out along the line from the ball through it until it lies clear of
    // the thumb on screen; `aim` itself when it lies clear already. The ball faces the marker, so the throw
    // follows the line whatever the distance.
    glm::vec3 ClearOfThumb(glm::vec3 aim) const;

    bool noMatchReported = false; // the log has said once that the scene has no match controller
    bool pressOnFigure = false;   // the recorded press was a finger on the character itself
};
