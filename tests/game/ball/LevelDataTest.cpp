// What the ball expects of every level template in the game's assets: its own parts and the layers it
// looks ahead at, goal volumes and portals it can enter, blocks and walls it meets at its flight height,
// an opponent it can knock out as a fireball; and the portal pair and the obstacles on the move of the
// templates built around them.

#include "game/props/Moving.hpp"
#include "game/props/Portal.hpp"
#include "game/support/TemplateWorld.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/ParticleEffect.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/ConstantForce.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <cmath>

namespace {

constexpr float flight_height = 1.5f;
constexpr float ball_radius = 0.35f;

std::vector<engine::GameObject*> tagged(const test::TemplateWorld& level, std::string_view tag) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* object : level.world.all_objects())
        if (object->alive() && object->compare_tag(tag))
            found.push_back(object);
    return found;
}

engine::Collider* collider(const engine::GameObject& object) {
    return object.get_component<engine::Collider>();
}

// The top of a prop's box in world units (props stand upright).
float top(const engine::GameObject& object) {
    const auto* box = object.get_component<engine::BoxCollider>();
    const engine::ShapeGeometry shape = box->geometry(object.transform().local_scale());
    return object.transform().position().y + shape.half_extents.y;
}

std::vector<std::string> every_template(const test::GameAssets& game) {
    std::vector<std::string> files = game.files("levels");
    for (const std::string& file : game.files("tutorial"))
        files.push_back(file);
    return files;
}

} // namespace

TEST(LevelData, EveryTemplateGivesTheBallWhatItNeeds) {
    test::GameAssets game;
    const engine::ProjectSettings& project = game.assets.project();
    auto layer = [&](const char* name) { return project.layer_index(name).value_or(-1); };

    for (const std::string& file : every_template(game)) {
        SCOPED_TRACE(file);
        test::TemplateWorld level(game, file);
        ASSERT_NE(level.ball, nullptr);
        const Ball& ball = *level.ball;
        const engine::GameObject& body = ball.game_object();

        // The look-ahead meets blocks, walls, helpers and bombs, and passes volumes and itself.
        for (const char* name : {"Block", "Wall", "Helper", "Bomb"})
            EXPECT_TRUE(ball.collisionMask.contains(layer(name))) << name;
        for (const char* name : {"Ball", "Goal", "Portal"})
            EXPECT_FALSE(ball.collisionMask.contains(layer(name))) << name;
        EXPECT_FALSE(ball.collisionMask.contains(body.layer()));
        EXPECT_TRUE(body.compare_tag("Ball"));

        // Its own parts: body, trail, glow, fireball effect, the hit effect to copy, the aim arrow.
        EXPECT_NE(body.get_component<engine::Rigidbody>(), nullptr);
        EXPECT_NE(body.get_component<engine::ConstantForce>(), nullptr);
        const auto* sphere = body.get_component<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_FALSE(sphere->is_trigger()); // it rests on the pitch while the match is stopped
        ASSERT_NE(ball.tril, nullptr);
        EXPECT_FALSE(ball.tril->materials.empty());
        ASSERT_NE(ball.glow, nullptr);
        ASSERT_NE(ball.renderBall, nullptr);
        ASSERT_FALSE(ball.renderBall->materials.empty());
        EXPECT_TRUE(ball.renderBall->materials[0].translucent); // so the ghost's alpha shows
        ASSERT_NE(ball.fireBallVFX, nullptr);
        const auto* fire = ball.fireBallVFX->get_component<engine::ParticleEffect>();
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->kind, "fireball");
        EXPECT_FALSE(ball.fireBallVFX->active_self());
        ASSERT_TRUE(ball.hitVFX);
        EXPECT_NE(ball.arrow, nullptr);

        // One goal volume at each end, entered as a trigger, with the animator its "goal" fires.
        const auto player_goals = tagged(level, "PlayerGoal");
        const auto enemy_goals = tagged(level, "EnemyGoal");
        ASSERT_EQ(player_goals.size(), 1u);
        ASSERT_EQ(enemy_goals.size(), 1u);
        EXPECT_LT(player_goals[0]->transform().position().z, 0.0f);
        EXPECT_GT(enemy_goals[0]->transform().position().z, 0.0f);
        for (const engine::GameObject* goal : {player_goals[0], enemy_goals[0]}) {
            ASSERT_NE(collider(*goal), nullptr) << goal->name();
            EXPECT_TRUE(collider(*goal)->is_trigger()) << goal->name();
            EXPECT_NE(goal->get_component<engine::Animator>(), nullptr) << goal->name();
            EXPECT_FALSE(ball.collisionMask.contains(goal->layer())) << goal->name();
        }

        // Portals are triggers on a layer the look-ahead passes, linked to another portal.
        for (const engine::GameObject* object : tagged(level, "Portal")) {
            const auto* portal = object->get_component<Portal>();
            ASSERT_NE(portal, nullptr) << object->name();
            ASSERT_NE(collider(*object), nullptr) << object->name();
            EXPECT_TRUE(collider(*object)->is_trigger()) << object->name();
            EXPECT_FALSE(ball.collisionMask.contains(object->layer())) << object->name();
            ASSERT_NE(portal->port, nullptr) << object->name();
            EXPECT_NE(portal->port, portal) << object->name();
        }

        // Blocks and walls stand solid on the look-ahead's layers and above the flying ball.
        for (const char* tag : {"Block", "Wall"})
            for (const engine::GameObject* object : tagged(level, tag)) {
                ASSERT_NE(collider(*object), nullptr) << object->name();
                EXPECT_FALSE(collider(*object)->is_trigger()) << object->name();
                EXPECT_TRUE(ball.collisionMask.contains(object->layer())) << object->name();
                EXPECT_GE(top(*object), flight_height + ball_radius) << object->name();
            }

        // The opponent's own volume is a trigger, so a fireball passing through it knocks it out.
        const auto enemies = tagged(level, "Enemy");
        ASSERT_FALSE(enemies.empty());
        ASSERT_NE(collider(*enemies[0]), nullptr);
        EXPECT_TRUE(collider(*enemies[0])->is_trigger());
    }
}

TEST(LevelData, ThePlayersPortalSendsTheBallOutOfTheOpponentsTowardItsGoal) {
    test::GameAssets game;
    test::TemplateWorld level(game, "levels/level_14.json");
    ASSERT_NE(level.ball, nullptr);
    const engine::GameObject* mine = level.object("PortalPlayer");
    const engine::GameObject* theirs = level.object("PortalEnemy");
    ASSERT_TRUE(mine && theirs);
    const glm::vec3 entry = mine->transform().position();
    level.throw_from({entry.x, 0.0f, entry.z - 3.0f}, 0.0f);

    bool arrived = false;
    for (int i = 0; i < 100 && !arrived; ++i) {
        level.world.tick(0.02);
        arrived = glm::distance(level.ball->transform().position(), theirs->transform().position()) < 1.0f;
    }
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(engine::heading_of(level.ball->transform().rotation()), 20.0f, 1e-3f);
    level.world.tick(0.02);
    const auto& lines = level.world.log().recent();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Portal"), 2);
    EXPECT_FALSE(level.ball->tril->enabled()); // paused for a tenth of a second
}

TEST(LevelData, TheObstaclesOnTheMoveSlideSpinAndTurnTheBall) {
    test::GameAssets game;
    test::TemplateWorld level(game, "levels/level_15.json");
    ASSERT_NE(level.ball, nullptr);
    struct Start {
        engine::GameObject* object;
        glm::vec3 position;
        float heading;
    };
    std::vector<Start> starts;
    bool slides = false, spins = false;
    for (Moving* moving : level.world.find_objects_of_type<Moving>()) {
        engine::GameObject& object = moving->game_object();
        EXPECT_TRUE(object.compare_tag("Block")) << object.name();
        starts.push_back(
            {&object, object.transform().position(), engine::heading_of(object.transform().rotation())});
        slides |= moving->moveType != MoveType::Rotate;
        spins |= moving->moveType != MoveType::Move;
    }
    ASSERT_TRUE(slides && spins);

    // A ball thrown up the middle meets the spinning bar.
    const glm::vec3 spot = level.player->transform().position();
    level.throw_from({spot.x, 0.0f, spot.z + 1.0f}, 0.0f);
    bool turned = false;
    for (int i = 0; i < 150 && !turned; ++i) {
        level.world.tick(0.02);
        turned = level.ball->transform().forward().z < 0.999f && level.ball->transform().position().z < 2.0f;
    }
    EXPECT_TRUE(turned);

    for (const Start& start : starts) {
        const auto* moving = start.object->get_component<Moving>();
        const bool moved = glm::distance(start.object->transform().position(), start.position) > 0.5f;
        const float heading = engine::heading_of(start.object->transform().rotation());
        const bool turned_about = std::abs(std::remainder(heading - start.heading, 360.0f)) > 5.0f;
        EXPECT_EQ(moved, moving->moveType != MoveType::Rotate) << start.object->name();
        EXPECT_EQ(turned_about, moving->moveType != MoveType::Move) << start.object->name();
    }
}
