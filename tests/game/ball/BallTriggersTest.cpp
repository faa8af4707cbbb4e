// What the ball does when it enters a volume: goals with their slow motion, ghost and cooling, portals
// with their trail pause, and the fireball's pass through the opponent.

#include "game/support/BallPitch.hpp"

#include <gtest/gtest.h>

using test::BallPitch;
using test::PitchOptions;

namespace {

// A pitch with one goal volume straight ahead of a ball in play.
struct GoalPitch : BallPitch {
    explicit GoalPitch(const char* tag, PitchOptions options = {}) : BallPitch(options) {
        const float z = std::string_view(tag) == "PlayerGoal" ? -3.0f : 3.0f;
        goal = &volume(tag, tag, {0, 0, z}, {6, 3, 1});
        gm->curGoal = 3; // one goal does not end the match
        fly({0, 0, 0}, z < 0 ? 180.0f : 0.0f);
    }
    // Steps until the ball's entry has been seen.
    void enter() {
        ASSERT_TRUE(steps_until([&] { return ball->goalCheck; }, 50));
    }

    engine::GameObject* goal = nullptr;
};

} // namespace

TEST(BallGoal, EachGoalVolumeScoresForTheOtherSideOneFrameAfterTheEntry) {
    struct Case {
        const char* tag;
        int scorePlayer, scoreEnemy;
        bool playerGoal;
        glm::vec3 push;
    };
    const Case cases[] = {
        {"EnemyGoal", 1, 0, true, {0, -20, 50}},
        {"PlayerGoal", 0, 1, false, {0, -20, -50}},
    };
    for (const Case& c : cases) {
        GoalPitch pitch(c.tag);
        pitch.gm->playerGoal = !c.playerGoal;
        pitch.enter();
        // The frame of the entry: confetti, slow motion, ghost; not counted yet.
        EXPECT_EQ(pitch.gm->scorePlayer + pitch.gm->scoreEnemy, 0) << c.tag;
        EXPECT_TRUE(pitch.ball->goal) << c.tag;
        EXPECT_TRUE(pitch.ball->goalS) << c.tag;
        EXPECT_TRUE(pitch.ball->ghost) << c.tag;
        EXPECT_FALSE(pitch.trail->enabled()) << c.tag;
        EXPECT_EQ(pitch.ball->cf->force, c.push) << c.tag;
        EXPECT_EQ(pitch.goal->get_component<engine::Animator>()->pending_triggers("goal"), 1) << c.tag;
        EXPECT_FLOAT_EQ(pitch.world.time().time_scale, 0.2f) << c.tag;
        EXPECT_FALSE(pitch.gm->goal) << c.tag;

        pitch.steps(1);
        EXPECT_EQ(pitch.gm->scorePlayer, c.scorePlayer) << c.tag;
        EXPECT_EQ(pitch.gm->scoreEnemy, c.scoreEnemy) << c.tag;
        EXPECT_EQ(pitch.gm->playerGoal, c.playerGoal) << c.tag;
        EXPECT_TRUE(pitch.gm->goal) << c.tag; // the match controller's goal sequence is under way
        EXPECT_FALSE(pitch.ball->goal) << c.tag;
    }
}

TEST(BallGoal, ASecondEntryDuringTheCoolingIsIgnored) {
    GoalPitch pitch("EnemyGoal");
    pitch.enter();
    pitch.steps(1);
    ASSERT_EQ(pitch.gm->scorePlayer, 1);
    ASSERT_TRUE(pitch.ball->goalCheck);

    // Out of the volume and straight back in while the slow motion lasts.
    pitch.ball->transform().set_position({0, 0, 0});
    pitch.steps(5); // one physics step at time scale 0.2
    pitch.ball->transform().set_position({0, 0, 3});
    pitch.steps(5);
    ASSERT_TRUE(pitch.ball->goalCheck);
    pitch.steps(20);
    EXPECT_EQ(pitch.gm->scorePlayer, 1);
    EXPECT_EQ(pitch.gm->scoreEnemy, 0);
}

TEST(BallGoal, TheSlowMotionLastsUntilTheCoolingEndsOutsideTheTutorial) {
    struct Case {
        bool tutorial;
        float scale;
    };
    for (const Case c : {Case{false, 0.2f}, Case{true, 1.0f}}) {
        GoalPitch pitch("EnemyGoal", {.tutorial = c.tutorial});
        pitch.enter();
        EXPECT_FLOAT_EQ(pitch.world.time().time_scale, c.scale);
        // Counted one frame later, then 0.2 s of scaled time.
        const double counted_at = pitch.world.time().time + pitch.world.time().delta;
        ASSERT_TRUE(pitch.steps_until([&] { return !pitch.ball->goalCheck; }, 200));
        EXPECT_FLOAT_EQ(pitch.world.time().time_scale, 1.0f);
        EXPECT_NEAR(pitch.world.time().time - counted_at, 0.2, 0.025);
    }
}

TEST(BallGoal, GhostModeEndsWithAnOpaqueWhiteMaterial) {
    GoalPitch pitch("PlayerGoal");
    pitch.body->set_color(0, {0.3f, 0.8f, 0.2f, 1.0f});
    pitch.enter();
    EXPECT_EQ(pitch.body->materials[0].color, engine::Color(1, 1, 1, 0.3f));
    const double from = pitch.world.time().time;
    ASSERT_TRUE(pitch.steps_until([&] { return !pitch.ball->ghost; }, 400));
    EXPECT_EQ(pitch.body->materials[0].color, engine::Color(1, 1, 1, 1));
    EXPECT_NEAR(pitch.world.time().time - from, 0.5, 0.03); // scaled seconds
}

TEST(BallGoal, AfterAGoalTheBallFliesAtGoalSpeedAndStillRebounds) {
    GoalPitch pitch("PlayerGoal");
    pitch.wall_across(-6.0f); // the back of the player's goal
    pitch.enter();
    ASSERT_TRUE(pitch.steps_until([&] { return !pitch.ball->goal; }, 10));
    pitch.steps(1);
    EXPECT_NEAR(pitch.ball->speed, pitch.ball->goalspeed, 1e-6f);
    // The first rebound takes a whole heading from -30 to 29.
    ASSERT_TRUE(pitch.steps_until([&] { return !pitch.ball->playerG; }, 400));
    EXPECT_GE(pitch.heading(), -30.5f);
    EXPECT_LE(pitch.heading(), 29.5f);
}

TEST(BallTriggers, AFireballThroughTheOpponentKnocksItOutAndFliesOn) {
    for (const bool fire : {true, false}) {
        BallPitch pitch({.enemyAt = {0, 0, 8}}); // outside the opponent's catch zone
        pitch.fly({0, 0, 6}, 0.0f);
        pitch.ball->fireBall = fire;
        pitch.steps(10); // 2 units: through the opponent's volume
        EXPECT_EQ(pitch.enemy->fireBallMode, fire);
        EXPECT_EQ(pitch.ball->enemyOut, fire);
        EXPECT_EQ(pitch.ball->fireBall, fire); // the fireball stays on
        EXPECT_FALSE(pitch.ball->inEnemy);
        EXPECT_GT(pitch.position().z, 7.9f); // flew on
    }
}

TEST(BallTriggers, APortalEntryLogsAndPausesTheTrailForATenthOfASecond) {
    BallPitch pitch;
    pitch.volume("Portal", "Portal", {0, 0, 2}, {2, 2, 0.5f});
    pitch.fly({0, 0, 0}, 0.0f);
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->pTrail; }, 20));
    EXPECT_EQ(pitch.game_log(), std::vector<std::string>{"Portal"});
    EXPECT_FALSE(pitch.trail->enabled());
    const double from = pitch.world.time().time;
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.trail->enabled(); }, 20));
    EXPECT_FALSE(pitch.ball->pTrail);
    EXPECT_NEAR(pitch.world.time().time - from, 0.1, 0.021);
}

TEST(BallTriggers, OtherVolumesCauseNothing) {
    BallPitch pitch;
    pitch.volume("Zone", "Block", {0, 0, 2});
    pitch.fly({0, 0, 0}, 0.0f);
    pitch.steps(20);
    EXPECT_FALSE(pitch.ball->goalCheck || pitch.ball->pTrail || pitch.ball->ghost);
    EXPECT_TRUE(pitch.trail->enabled());
    EXPECT_FLOAT_EQ(pitch.world.time().time_scale, 1.0f);
}
