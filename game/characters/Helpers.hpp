#pragma once
// A helper character of either side, pacing a fixed pattern; the ball rebounds off it. Its side follows
// from its start z: below 0 the player's ("PlayerHelper"), above 0 the opponent's ("EnemyHelper").

#include "game/characters/KnockedOutBody.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
} // namespace engine

class Ball;

// Movement kinds; data may name them or give their number.
enum class HelperType : std::int32_t {
    forward = 0, // paces along z between its start z and nextStepZ
    side = 1,    // paces along x between its start x and nextStepX
    circle = 2,  // moves on a circle-like path, never pauses
    randon = 3,  // walks to random points within randomPos of its start
};

inline constexpr std::array<std::string_view, 4> helper_type_names{"forward", "side", "circle", "randon"};
constexpr std::span<const std::string_view> enum_names(HelperType) {
    return helper_type_names;
}

class Helpers : public engine::Component {
public:
    static constexpr std::string_view type_name = "Helpers";

    HelperType helperType = HelperType::forward;
    float speed = 5.0f;
    float nextStepZ = 0.0f;
    float nextStepX = 0.0f;
    float radius = 0.5f;
    float randomPos = 2.0f;
    engine::SkinnedMeshRenderer* render = nullptr;
    engine::Color playerTeam{1.0f};
    engine::GameObject* smoke = nullptr;
    bool walk = false;
    glm::vec3 newPos{0.0f};
    glm::vec3 centre{0.0f};
    glm::vec3 randPos{0.0f};
    glm::vec3 startPos{0.0f};
    float point01 = 0.0f;
    float angle = 0.0f;
    float move = 0.0f;
    float side = 0.0f;
    float startSpeed = 0.0f;
    bool run = false;
    bool fireBallMode = false;
    bool pTeam = false;
    Ball* ball = nullptr;
    engine::Collider* coll = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::Animator* anim = nullptr;
    int interval = 10;

    void reflect(engine::Reflector& r) override;

    // A circling helper's stride in one physics step, from its `radius`: radius / 20, a radius of 2 or
    // more counting as 1.3. Its path is a circle of radius stride / (speed x step) through its start.
    static float circle_stride(float radius);

    // Side, name, colour and facing from the start z: below 0 the player's, above 0 the opponent's; at
    // exactly 0 nothing changes.
    void SwichColor();
    // One physics step of the pattern.
    void Move();
    // Pauses at a reached target: walking stops at once, the next target is chosen on the next frame,
    // walking resumes 1 s later.
    engine::Routine StopWalk();
    // Knocked flying by the fireball (fire = true): stops for the rest of the level.
    void FireBall(bool fire);
    // Knocked out for good (the fireball, a bomb): its body is kept on the pitch from now on.
    void keep_knocked_out();

protected:
    void awake() override;
    void start() override;
    void fixed_update() override;

private:
    void DrawRandomTarget();
    void PushAnimator();

    // What keeps the body once knocked out, made when the helper wakes: a knock-out happens in play.
    std::unique_ptr<KnockedOutBody> m_knocked_out_body;
};
