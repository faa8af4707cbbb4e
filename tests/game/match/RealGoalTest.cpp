// The match flow driven by a live ball: a throw into a goal volume raises the score through the ball's
// goal routine, which starts the match controller's goal sequence, ends a decided match and leads on to
// the next part.

#include "game/support/MatchWorld.hpp"

#include <gtest/gtest.h>

using test::LevelOptions;
using test::MatchWorld;
using test::SceneOptions;

namespace {

SceneOptions live_levels(float enemyHeight) {
    return test::every_level(LevelOptions{.enemyHeight = enemyHeight, .liveBall = true});
}

// What the player's character does at a release: the ball goes, along the facing it was aimed with.
void throw_ball(Ball& ball, float heading) {
    ball.transform().set_rotation(engine::heading_rotation(heading));
    ball.inPlayer = false;
    ball.hitBall = true;
    ball.playerOut = true;
}

} // namespace

TEST(RealGoal, AThrowIntoTheOpponentsGoalScoresForThePlayerAndStartsTheGoalSequence) {
    MatchWorld game(MatchWorld::regular(), live_levels(1.0f)); // a three-goal match
    game.kick_off();
    GameManager& gm = game.gm();
    Ball& ball = *gm.ball;
    ASSERT_TRUE(ball.inPlayer);
    ASSERT_FALSE(gm.goal);

    // Held without a drag, the ball points through the centre: straight at the opponent's goal.
    EXPECT_NEAR(engine::heading_of(ball.transform().rotation()), 0.0f, 1e-3f);
    throw_ball(ball, 0.0f);
    int frames = 0;
    while (!ball.goalCheck && frames < 300) {
        game.frames(1);
        ++frames;
    }
    ASSERT_TRUE(ball.goalCheck) << "the ball never reached the goal volume";
    EXPECT_EQ(gm.scorePlayer, 0); // counted one frame after the entry
    EXPECT_TRUE(MatchWorld::shown(gm.EnemyConfity));
    EXPECT_FLOAT_EQ(game.world.time().time_scale, 0.2f);

    const int successes = game.successes();
    game.frames(1);
    EXPECT_EQ(gm.scorePlayer, 1);
    EXPECT_EQ(gm.scoreEnemy, 0);
    EXPECT_TRUE(gm.playerGoal);
    EXPECT_EQ(gm.scoreTxtP->text, "1");
    EXPECT_TRUE(gm.goal); // the ball is out of play
    EXPECT_EQ(game.successes() - successes, 1);

    // In slow motion (0.2) the banner fires 0.1 s of game time later: half a second of frames.
    game.run(0.55);
    EXPECT_EQ(game.banner().pending_triggers("goal"), 1);
    EXPECT_FLOAT_EQ(game.world.time().time_scale, 0.2f);
    // The cooling ends 0.2 s of game time after the count; 0.6 s after the goal play resumes.
    game.run(0.5);
    EXPECT_FLOAT_EQ(game.world.time().time_scale, 1.0f);
    EXPECT_TRUE(gm.goal);
    game.run(0.4);
    EXPECT_FALSE(gm.goal);
    EXPECT_FALSE(gm.stopGame);
    EXPECT_EQ(gm.scorePlayer, 1);
}

TEST(RealGoal, AThrowIntoThePlayersOwnGoalScoresForTheOpponent) {
    MatchWorld game(MatchWorld::regular(), live_levels(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    throw_ball(*gm.ball, 180.0f);
    game.run(2.0);
    EXPECT_EQ(gm.scoreEnemy, 1);
    EXPECT_EQ(gm.scorePlayer, 0);
    EXPECT_FALSE(gm.playerGoal);
    EXPECT_TRUE(MatchWorld::shown(gm.playerConfity));
}

TEST(RealGoal, TheWinningGoalOfAFirstPartLeadsToPartTwo) {
    MatchWorld game(MatchWorld::regular(), live_levels(0.0f)); // a one-goal match
    game.kick_off();
    GameManager& gm = game.gm();
    throw_ball(*gm.ball, 0.0f);
    int frames = 0;
    while (!gm.stopGame && frames < 600) {
        game.frames(1);
        ++frames;
    }
    ASSERT_TRUE(gm.stopGame);
    EXPECT_EQ(gm.scorePlayer, 1);
    EXPECT_TRUE(gm.playerWin);
    EXPECT_EQ(gm.winTxt->text, "Level Completed!");

    game.run(2.5); // 1.5 s of game time, the first 0.2 s of it in slow motion
    EXPECT_EQ(game.levels().partLvl, 2);
    EXPECT_EQ(gm.scorePlayer, 0);
    ASSERT_NE(gm.ball, nullptr);
    EXPECT_FALSE(gm.ball->goalCheck); // the new level's ball
    EXPECT_FLOAT_EQ(game.world.time().time_scale, 1.0f);
}

namespace {

// The win panel's Next button, tapped in the input phase of a chosen frame, before that frame's routines.
class NextTap final : public engine::Component {
public:
    static constexpr std::string_view type_name = "NextTap";
    int framesLeft = -1;

protected:
    void update() override {
        if (framesLeft < 0 || framesLeft-- > 0)
            return;
        GameManager::instance->NextLvlCamera();
        LevelManager::instance->NextLevel();
    }
};

} // namespace

// The goal sequence of the winning goal still runs when Next is tapped, and it stops the ball it finds
// then, the new level's. Whichever frame the tap falls in, the new ball keeps the designer's flight speed.
TEST(RealGoal, NextTappedWhileTheWinningGoalSequenceRunsLeavesTheNewBallItsFlightSpeed) {
    // The winning goal's sequence stops the ball 0.6 s of game time after the goal, the first 0.2 s of it
    // at time scale 0.2: about 85 frames.
    for (int tap_after = 0; tap_after < 90; ++tap_after) {
        SCOPED_TRACE("Next tapped " + std::to_string(tap_after) + " frames after the win panel showed");
        MatchWorld game(MatchWorld::regular(0, 2), live_levels(0.0f)); // a one-goal second part
        game.kick_off();
        GameManager& gm = game.gm();
        throw_ball(*gm.ball, 0.0f);
        int frames = 0;
        while (!MatchWorld::shown(gm.winP) && frames < 600) {
            game.frames(1);
            ++frames;
        }
        ASSERT_TRUE(MatchWorld::shown(gm.winP));
        const Ball* old_ball = gm.ball;

        game.world.create_object("Tap").add_component<NextTap>().framesLeft = tap_after;
        while (gm.ball == old_ball && frames < 900) {
            game.frames(1);
            ++frames;
        }
        ASSERT_NE(gm.ball, old_ball) << "Next never reached the level manager";
        game.run(3.0); // the countdown, and the rest of the old goal sequence
        Ball& ball = *gm.ball;
        ASSERT_FALSE(gm.stopGame);
        ASSERT_TRUE(ball.inPlayer);
        EXPECT_FLOAT_EQ(ball.startSpeed, 12.0f);

        const glm::vec3 before = ball.transform().position();
        throw_ball(ball, 0.0f);
        game.run(0.25);
        EXPECT_GT(ball.transform().position().z - before.z, 2.0f) << "the thrown ball stays where it was";
        if (HasFailure())
            break;
    }
}
