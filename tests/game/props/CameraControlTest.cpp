#include "game/support/GameScene.hpp"
#include "game/support/ShippedGame.hpp"

#include <gtest/gtest.h>

using test::Game;

namespace {

// A regular level, started, with the camera at the scene's pose.
struct Regular : Game {
    Regular() : Game({{"tutNum", 5}}) {}
    CameraControl& camera() { return *scene.camera; }
    engine::Transform& pose() { return scene.camera->transform(); }
    engine::Transform& anchor() { return scene.match->player->cameraPos->transform(); }
    // Ticks until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Done> bool run_until(Done done, double seconds = 30.0) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.tick();
            if (done())
                return true;
        }
        return false;
    }
};

} // namespace

TEST(CameraControl, RestsAtTheScenePoseDuringPlay) {
    Regular game;
    const glm::vec3 position = game.pose().position();
    EXPECT_TRUE(game.camera().stop);
    EXPECT_EQ(game.camera().startPos, position);
    EXPECT_TRUE(engine::approx_equal(game.camera().startRot, {50.0f, 0.0f, 0.0f}));
    game.scene.match->StartGame();
    game.run_seconds(5.0);
    EXPECT_EQ(game.pose().position(), position);
}

TEST(CameraControl, GlidesToThePlayersAnchorAndBack) {
    Regular game;
    const glm::vec3 start = game.pose().position();
    const glm::vec3 start_rot = game.pose().euler_angles();
    game.world.set_time_scale(0.2f); // the slow motion of the winning goal
    game.camera().win = true;
    game.camera().stop = false;

    game.world.tick();
    EXPECT_EQ(game.world.time().time_scale, 1.0f);
    // At most `smooth` units per second of game time.
    const float first_step = glm::distance(game.pose().position(), start);
    EXPECT_GT(first_step, 0.0f);
    EXPECT_LE(first_step, game.camera().smooth * 0.021f);

    // 30 degrees at smooth / 1.2 = 4.2 degrees a second: about 7.2 s.
    ASSERT_TRUE(game.run_until([&] {
        return engine::approx_equal(game.pose().position(), game.anchor().position()) &&
               glm::distance(game.pose().euler_angles(), game.anchor().euler_angles()) < 1e-3f;
    }));
    EXPECT_NEAR(game.world.time().time, 7.2, 0.3);
    EXPECT_FALSE(game.camera().stop);

    game.scene.match->NextLvlCamera();
    game.world.set_time_scale(0.5f);
    ASSERT_TRUE(game.run_until([&] { return game.camera().stop; }, 60.0));
    EXPECT_EQ(game.world.time().time_scale, 0.5f); // only the glide to the anchor forces 1
    EXPECT_TRUE(engine::approx_equal(game.pose().position(), start));
    EXPECT_LT(glm::distance(game.pose().euler_angles(), start_rot), 1e-3f);
}

TEST(CameraControl, AnglesMoveWithoutWrapping) {
    Regular game;
    game.pose().set_euler_angles({30.0f, 350.0f, 0.0f});
    game.anchor().set_euler_angles({30.0f, 10.0f, 0.0f});
    game.anchor().set_position(game.pose().position());
    game.camera().win = true;
    game.camera().stop = false;
    float previous = 350.0f;
    bool passed_half_turn = false;
    ASSERT_TRUE(game.run_until(
        [&] {
            const float y = game.pose().euler_angles().y;
            EXPECT_LE(y, previous + 1e-3f);
            previous = y;
            passed_half_turn |= y < 181.0f && y > 179.0f;
            return std::abs(y - 10.0f) < 1e-3f;
        },
        120.0));
    EXPECT_TRUE(passed_half_turn);
}

TEST(CameraControl, WithoutSpeedItStaysAndTheGlideBackEndsAtOnce) {
    Regular game;
    game.camera().smooth = 0.0f;
    const glm::vec3 start = game.pose().position();
    game.camera().win = true;
    game.camera().stop = false;
    game.run_seconds(1.0);
    EXPECT_EQ(game.pose().position(), start);

    game.camera().win = false;
    game.world.set_fixed_delta(1.0f / 60.0f); // one fixed step per frame
    game.world.tick();
    EXPECT_TRUE(game.camera().stop);
}

// The win view on the shipped scene, from the winning goal of a second part on: the camera turns and
// climbs to the anchor of every template's player and waits there, level, however long the player waits.
TEST(CameraControlWinView, StaysLevelAllTheWayToEveryTemplatesAnchorAndWhileItWaits) {
    const int templates = static_cast<int>(test::GameAssets().files("levels").size());
    for (int lvl_count = 0; lvl_count < templates; ++lvl_count) {
        SCOPED_TRACE("template " + std::to_string(lvl_count));
        test::ShippedGame game({{"tutNum", 5}, {"lvlCount", lvl_count}, {"partLvl", 2}});
        game.kick_off();
        GameManager& gm = game.gm();
        gm.Goal();
        gm.scorePlayer = gm.curGoal;
        game.world.tick(); // the character turns to face the camera's way
        // Its body is dynamic since its last throw, and the physics world leaves it tilted by a hair: its
        // anchor's roll reads back as 359.9998.
        engine::Transform& character = gm.player->transform();
        character.set_rotation(character.rotation() * engine::from_euler({0.0f, 0.0f, 0.0002f}));
        float worst_roll = 0.0f;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            game.world.tick();
            const float roll = gm.cam->transform().euler_angles().z;
            worst_roll = std::max(worst_roll, std::min(roll, 360.0f - roll));
        }
        ASSERT_TRUE(gm.cam->win);
        EXPECT_LT(worst_roll, 0.5f);
        const glm::vec3 anchor = gm.player->cameraPos->transform().euler_angles();
        const glm::vec3 camera = gm.cam->transform().euler_angles();
        EXPECT_NEAR(camera.x, anchor.x, 0.01f);
        EXPECT_NEAR(camera.y, anchor.y, 0.01f);
    }
}
