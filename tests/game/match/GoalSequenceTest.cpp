// Goal and celebration sequences: the goal's timings, banners, confetti and haptics.

#include "game/support/MatchWorld.hpp"

#include <gtest/gtest.h>

using test::LevelOptions;
using test::MatchWorld;
using test::opponent_at;
using test::SceneOptions;

// Plays goals in a match world and checks what follows: the banner after 0.1 s, play resuming
// after 0.6 s, confetti going off after about 3 s, and the success haptics counted along the way.
// The sequence tests kick off, score, then step frames of 1/60 s to just before and just after a
// moment. With opponent_at(1.0f) one goal leaves the match running; with opponent_at(0.0f) it ends
// the match on the next frame's clock step, and `goal` stays raised.
TEST(GoalSequence, AGoalTakesTheBallOutOfPlayForPointSixSeconds) {
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    // Raised by hand so the checks below show that a goal drops an unfinished gesture.
    gm.press = gm.pressDown = gm.swipe = true;
    const int before = game.successes();

    gm.StartConfity(false); // the ball entered the opponent's goal a frame earlier
    game.frames(1);
    game.score(true);
    EXPECT_EQ(game.successes() - before, 1);
    EXPECT_TRUE(gm.goal);
    EXPECT_FALSE(gm.press || gm.pressDown || gm.swipe);
    EXPECT_TRUE(MatchWorld::shown(gm.startTimerPanel));
    EXPECT_TRUE(MatchWorld::shown(gm.EnemyConfity));
    EXPECT_FALSE(MatchWorld::shown(gm.playerConfity));
    EXPECT_EQ(gm.scoreTxtP->text, "1");

    // Frames of 1/60 s: the waits end 6, then 36 frames after the goal.
    game.frames(5);
    EXPECT_EQ(game.banner().pending_triggers("goal"), 0);
    game.frames(1);
    EXPECT_EQ(game.banner().pending_triggers("goal"), 1);
    EXPECT_EQ(game.banner().pending_triggers("endGame"), 0);

    // 5 + 1 + 29 = 35 frames, one short of 0.6 s, so the ball is still out of play.
    game.frames(29);
    EXPECT_TRUE(gm.goal);
    EXPECT_EQ(gm.ball->speed, 12.0f);
    game.frames(1);
    EXPECT_FALSE(gm.goal); // play resumes
    EXPECT_EQ(gm.ball->speed, 0.0f);
    EXPECT_FALSE(gm.stopGame);

    game.run(2.45); // 3.05 s after the goal
    EXPECT_TRUE(MatchWorld::shown(gm.EnemyConfity));
    game.run(0.1);
    EXPECT_FALSE(MatchWorld::shown(gm.EnemyConfity));
}

// Both cases end the match with one goal; the banner trigger and the side confetti tell a win from
// a loss.
TEST(GoalSequence, TheWinningGoalsBannerAndSideConfettiFollowTheWinner) {
    struct Case {
        bool byPlayer;
        const char* banner;
        bool sideConfetti;
    };
    for (const Case c : {Case{true, "goal", true}, Case{false, "endGame", false}}) {
        MatchWorld game(MatchWorld::regular(), opponent_at(0.0f));
        game.kick_off();
        GameManager& gm = game.gm();
        game.score(c.byPlayer);
        game.frames(1); // the clock step ends the match
        if (!c.byPlayer) {
            EXPECT_FALSE(MatchWorld::shown(gm.leftConfity));
        }
        game.run(0.1);
        EXPECT_EQ(game.banner().pending_triggers(c.banner), 1) << c.banner;
        EXPECT_EQ(MatchWorld::shown(gm.leftConfity), c.sideConfetti) << c.banner;
        EXPECT_EQ(MatchWorld::shown(gm.rightConfity), c.sideConfetti) << c.banner;
        // Now past the 0.6 s at which an ordinary goal would release the ball.
        game.run(0.6);
        EXPECT_TRUE(gm.goal) << "a deciding goal keeps the ball out of play";
        EXPECT_TRUE(gm.stopGame);
    }
}

TEST(GoalSequence, AWonFirstPartPlaysThreeSuccessHaptics) {
    MatchWorld game(MatchWorld::regular(), opponent_at(0.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    const int before = game.successes();
    game.score(true);
    game.frames(1);
    // One haptic belongs to the goal itself, as in the first test; the other two come with the end
    // of the match.
    EXPECT_EQ(game.successes() - before, 3);
    EXPECT_EQ(gm.winTxt->text, "Level Completed!");
    EXPECT_TRUE(gm.endVib);
    EXPECT_TRUE(gm.endVibLiga);
    EXPECT_FALSE(gm.leagWin);
    for (engine::GameObject* confetti : {gm.playerConfity, gm.EnemyConfity, gm.leftConfity, gm.rightConfity})
        EXPECT_TRUE(MatchWorld::shown(confetti)) << confetti->name();

    // WinLeagua and EndGame play at most once per match.
    gm.leagWin = true;
    // endVib and endVibLiga are already raised, and calling both again adds no haptic.
    gm.WinLeagua();
    gm.EndGame();
    EXPECT_EQ(game.successes() - before, 3);
    game.run(3.0);
    game.frames(1);
    for (engine::GameObject* confetti : {gm.playerConfity, gm.EnemyConfity, gm.leftConfity, gm.rightConfity})
        EXPECT_FALSE(MatchWorld::shown(confetti)) << confetti->name();
}

// One goal wins the tutorial match, yet the ball still returns to the player at 0.6 s, while
// `goal` stays raised.
TEST(GoalSequence, InTheTutorialTheBallGoesBackInFrontOfThePlayer) {
    SceneOptions options;
    options.tutorials[0] = test::code_level(
        "tutorial/t0.json", LevelOptions{.playerAt = {2.0f, 0.0f, -8.0f}, .ballAt = {5, 0.5f, 9}});
    MatchWorld game({}, options);
    ASSERT_TRUE(game.gm().tutorialMode);
    game.kick_off();
    GameManager& gm = game.gm();
    gm.ball->inPlayer = false;
    game.score(true); // wins the one-goal tutorial match; the ball comes back all the same
    game.frames(35);
    EXPECT_FALSE(gm.ball->inPlayer);
    game.frames(1);
    EXPECT_TRUE(gm.ball->inPlayer);
    EXPECT_EQ(gm.ball->speed, 0.0f);
    const glm::vec3 at = gm.ball->transform().position();
    // The player stands at (2, 0, -8): the ball takes its x and lands one unit ahead in z, -8 + 1
    // = -7.
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_FLOAT_EQ(at.z, -7.0f);
    EXPECT_TRUE(gm.goal);
    EXPECT_EQ(game.world.time().time_scale, 1.0f);
}

// The argument is true for the player's own goal. The second call also hides what the first one
// showed, so the two sides don't show together.
TEST(GoalSequence, ConfettiShowsInTheGoalTheBallEntered) {
    MatchWorld game(MatchWorld::regular());
    GameManager& gm = game.gm();
    gm.StartConfity(true);
    EXPECT_TRUE(MatchWorld::shown(gm.playerConfity));
    EXPECT_FALSE(MatchWorld::shown(gm.EnemyConfity));
    gm.StartConfity(false);
    EXPECT_FALSE(MatchWorld::shown(gm.playerConfity));
    EXPECT_TRUE(MatchWorld::shown(gm.EnemyConfity));
}

TEST(GoalSequence, TheGoalSequenceOfAWonFirstPartRunsOnIntoTheNextMatch) {
    MatchWorld game(MatchWorld::regular(), opponent_at(0.0f));
    game.kick_off();
    game.score(true);
    game.frames(1);
    game.run(1.5);
    game.frames(1);
    GameManager& gm = game.gm();
    ASSERT_EQ(game.levels().partLvl, 2);
    // The new match's countdown: its ball is out of play, whatever the old sequence does.
    game.run(1.0);
    EXPECT_TRUE(gm.goal);
    EXPECT_TRUE(gm.stopGame);
    // 2.1 s into the new match its countdown has ended and play is released.
    game.run(1.1);
    EXPECT_FALSE(gm.goal);
    EXPECT_FALSE(gm.stopGame);
}

TEST(GoalSequence, StopGameDelayReleasesPlayAfterPointThreeSeconds) {
    MatchWorld game(MatchWorld::regular());
    GameManager& gm = game.gm();
    // No kick-off came first, so play is still stopped; 0.28 s and 0.31 s fall on either side of
    // the 0.3 s wait.
    gm.start_routine(gm.StopGameDelay());
    game.run(0.28);
    EXPECT_TRUE(gm.stopGame);
    game.run(0.03);
    EXPECT_FALSE(gm.stopGame);
}
