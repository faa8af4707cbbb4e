#pragma once
// A pitch built in code for ball scenarios: the match controller, the player's character with its aim
// marker and body, the opponent, and the ball with its trail, glow, arrow, fireball effect, body and
// constant force. Tests add the walls, blocks, helpers and volumes they need. One tick of 0.02 s makes
// exactly one physics step, so a test can count steps.
//
// The characters carry only their data (their components are switched off): a test plays their part by
// writing the fields they would write (a throw is `inPlayer` false and `hitBall` true).

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/ConstantForce.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/services/Haptics.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace test {

inline constexpr int ball_layer = 8;
inline constexpr int block_layer = 9;      // walls, blocks, helpers, bombs: what the ball rebounds off
inline constexpr int character_layer = 10; // the player's character and the opponent
inline constexpr int volume_layer = 11;    // goal volumes and portals

inline engine::LayerMask mask_of(std::initializer_list<int> layers) {
    engine::LayerMask mask{0};
    for (int layer : layers)
        mask.bits |= 1u << layer;
    return mask;
}

inline const engine::Color player_color{0.2f, 0.5f, 1.0f, 1.0f};
inline const engine::Color enemy_color{0.9f, 0.2f, 0.2f, 1.0f};

struct PitchOptions {
    bool manager = true; // without a match controller the ball plays as in a running match
    bool tutorial = false;
    bool playerWonLast = false; // with a raised opponent (enemyAt.y > 0) the opponent kicks off
    glm::vec3 playerAt{0.0f, 0.0f, -12.0f};
    glm::vec3 enemyAt{0.0f, 0.0f, 12.0f};
    glm::vec3 ballAt{0.0f, 0.0f, -4.0f};
    float speed = 10.0f; // the designer's flight speed
};

class BallPitch {
public:
    static constexpr double step_seconds = 0.02;

    explicit BallPitch(PitchOptions options = {}) : world(5) {
        world.log().set_echo(false);
        world.build_then_wake([&] { build(options); });
        world.tick(step_seconds); // the start pass: the match reset, then the ball's set-up
    }

    // ---- what tests add ----

    // A static box the look-ahead ray meets (on the ball's mask).
    engine::GameObject& block(const std::string& name, const std::string& tag, glm::vec3 position,
                              glm::vec3 size = glm::vec3(1.0f)) {
        engine::GameObject& object = world.create_object(name);
        object.set_tag(tag);
        object.set_layer(block_layer);
        object.transform().set_position(position);
        object.add_component<engine::BoxCollider>().set_size(size);
        return object;
    }
    // A wall across the pitch (normal along z) or along it (normal along x), one unit thick.
    engine::GameObject& wall_across(float z) { return block("Wall", "Wall", {0, 0, z}, {30, 3, 1}); }
    engine::GameObject& wall_along(float x) { return block("Wall", "Wall", {x, 0, 0}, {1, 3, 60}); }

    // A trigger box off the ball's mask, with the animator a goal volume carries.
    engine::GameObject& volume(const std::string& name, const std::string& tag, glm::vec3 position,
                               glm::vec3 size = glm::vec3(2.0f)) {
        engine::GameObject& object = world.create_object(name);
        object.set_tag(tag);
        object.set_layer(volume_layer);
        object.transform().set_position(position);
        auto& box = object.add_component<engine::BoxCollider>();
        box.set_size(size);
        box.set_trigger(true);
        object.add_component<engine::Animator>();
        return object;
    }

    // A helper standing at `position`, named for its side as helpers name themselves.
    Helpers& helper(const std::string& name, glm::vec3 position) {
        engine::GameObject& object = block(name, "Helper", position);
        auto& helper_body = object.add_component<engine::Rigidbody>();
        helper_body.set_kinematic(true);
        auto& helpers = object.add_component<Helpers>();
        helpers.set_enabled(false);
        helpers.ball = ball;
        helpers.rb = &helper_body;
        helpers.coll = object.get_component<engine::BoxCollider>();
        helpers.anim = &object.add_component<engine::Animator>();
        return helpers;
    }

    // ---- play ----

    // The match running: past the countdown, the ball in play.
    void play() {
        if (!gm)
            return;
        gm->stopGame = false;
        gm->goal = false;
    }
    // A loose ball in play at `at` with heading `heading`, at flight speed, nobody holding it.
    void fly(glm::vec3 at, float heading) {
        play();
        ball->inPlayer = false;
        ball->inEnemy = false;
        ball->falling = false;
        ball->speed = ball->startSpeed;
        ball->transform().set_position(at);
        ball->transform().set_rotation(engine::heading_rotation(heading));
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i)
            world.tick(step_seconds);
    }
    // Steps until `done` holds, at most `limit` of them; true when it held.
    template <class Done> bool steps_until(Done done, int limit = 500) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            world.tick(step_seconds);
        }
        return done();
    }

    glm::vec3 position() const { return ball->transform().position(); }
    // The ball's heading in -180..180.
    float heading() const {
        const glm::vec3 f = ball->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    int light_impacts() {
        const auto& played = world.system<engine::Haptics>().recent();
        return static_cast<int>(std::count(played.begin(), played.end(), engine::HapticPattern::LightImpact));
    }
    // The log's recent lines without the stand-ins for haptics ("haptic: lightImpact").
    std::vector<std::string> game_log() {
        std::vector<std::string> lines;
        for (const std::string& line : world.log().recent())
            if (!line.starts_with("haptic:"))
                lines.push_back(line);
        return lines;
    }

    engine::World world;
    GameManager* gm = nullptr;
    Ball* ball = nullptr;
    PlayerController* player = nullptr;
    EnemyController* enemy = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* fireVFX = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::SpriteRenderer* glow = nullptr;
    engine::MeshRenderer* body = nullptr;

private:
    void build(const PitchOptions& options) {
        if (options.manager) {
            gm = &world.create_object("GameManager").add_component<GameManager>();
            gm->tutorialMode = options.tutorial;
            gm->playerWin = options.playerWonLast;
            gm->LevelsColor = {enemy_color};
            gm->TutorialColor = enemy_color;
        }

        engine::GameObject& player_object = world.create_object("Player");
        player_object.set_tag("Player");
        player_object.set_layer(character_layer);
        player_object.transform().set_position(options.playerAt);
        player = &player_object.add_component<PlayerController>();
        player->set_enabled(false);
        player->rb = &player_object.add_component<engine::Rigidbody>();
        player->rb->set_use_gravity(false); // no floor here
        player->point = &world.create_object("Point");
        player->point->transform().set_position({0.0f, -1.0f, 0.0f});

        engine::GameObject& enemy_object = world.create_object("Enemy");
        enemy_object.set_tag("Enemy");
        enemy_object.set_layer(character_layer);
        enemy_object.transform().set_position(options.enemyAt);
        enemy_object.add_component<engine::BoxCollider>().set_trigger(true);
        auto& enemy_body = enemy_object.add_component<engine::Rigidbody>();
        enemy_body.set_kinematic(true);
        enemy = &enemy_object.add_component<EnemyController>();
        enemy->set_enabled(false);
        enemy->rb = &enemy_body;
        enemy->bColl = enemy_object.get_component<engine::BoxCollider>();
        enemy->anim = &enemy_object.add_component<engine::Animator>();

        engine::GameObject& ball_object = world.create_object("Ball");
        ball_object.set_tag("Ball");
        ball_object.set_layer(ball_layer);
        ball_object.transform().set_position(options.ballAt);
        ball_object.add_component<engine::SphereCollider>().set_radius(0.35f);
        auto& ball_body = ball_object.add_component<engine::Rigidbody>();
        ball_body.set_use_gravity(false);
        ball_object.add_component<engine::ConstantForce>();
        trail = &ball_object.add_component<engine::TrailRenderer>();
        body = &ball_object.add_component<engine::MeshRenderer>();
        ball = &ball_object.add_component<Ball>();
        ball->speed = options.speed;
        ball->collisionMask = mask_of({block_layer});
        ball->renderBall = body;
        ball->playerColor = player_color;
        ball->enemyColor = enemy_color;
        arrow = &world.create_object("Arrow", &ball_object);
        arrow->set_active(false);
        ball->arrow = arrow;
        fireVFX = &world.create_object("FireBallVFX", &ball_object);
        fireVFX->set_active(false);
        ball->fireBallVFX = fireVFX;
        glow = &world.create_object("Glow", &ball_object).add_component<engine::SpriteRenderer>();
        ball->glow = glow;
        enemy->ball = ball;
        player->ball = ball;
    }
};

} // namespace test
