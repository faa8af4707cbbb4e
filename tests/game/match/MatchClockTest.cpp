// The match clock and the hold timer.

#include "game/support/MatchWorld.hpp"

#include <gtest/gtest.h>

using test::MatchWorld;
using test::opponent_at;

TEST(MatchClock, TheLabelShowsWholeSecondsWithALeadingZeroBelowTen) {
    struct Case {
        float left;
        const char* label;
    };
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    game.world.set_time_scale(0.0f); // frames take no game time, so the step shows exactly `left`
    game.frames(1);
    // Seconds are rounded down, so 59.7 shows 59 and 9.99 shows 09, while an exact 10.0 or 1.0
    // shows itself. In the last 0.4 s the label already reads 0:00 though the clock has not run
    // out.
    for (const Case c : {Case{59.7f, "0:59"}, Case{10.0f, "0:10"}, Case{9.99f, "0:09"}, Case{0.4f, "0:00"},
                         Case{1.0f, "0:01"}}) {
        // Cleared for each case, so that none starts with the flag an earlier step may have set.
        gm.minEnd = false;
        gm.currenttime = c.left;
        gm.Timer();
        EXPECT_EQ(gm.timerTxt->text, c.label) << c.left << " s left";
    }
}

TEST(MatchClock, TheClockChangesAtEachWholeSecondAndEndsApartScoresOnTime) {
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    // A little of the 60 s has gone by the end of the kick-off, and rounding down makes that 0:59.
    EXPECT_EQ(gm.timerTxt->text, "0:59");
    gm.scorePlayer = 2;
    gm.scoreEnemy = 1;
    game.run(49.0);
    EXPECT_EQ(gm.timerTxt->text, "0:10");
    game.run(1.0);
    EXPECT_EQ(gm.timerTxt->text, "0:09");
    // 49 + 1 + 8.9 = 58.9 s played, just short of the end; the next 1.2 s make 60.1 and carry the
    // clock past it.
    game.run(8.9);
    EXPECT_FALSE(gm.stopGame);
    game.run(1.2);
    // Ended in the frame the clock ran out, 2:1 for the player.
    EXPECT_TRUE(gm.stopGame);
    EXPECT_TRUE(gm.playerWin);
    EXPECT_EQ(gm.timerTxt->text, "0:00");
    EXPECT_EQ(gm.currenttime, 0.0f);
}

TEST(MatchClock, ATieAtTheEndPlaysOnUntilAGoalBreaksIt) {
    // Both ties stay below the three goals that end a match at once, even after one more goal, so
    // only the run-out clock together with the broken tie can end it here.
    for (int tied : {0, 1}) {
        MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
        game.kick_off();
        GameManager& gm = game.gm();
        gm.scorePlayer = tied;
        gm.scoreEnemy = tied;
        game.run(61.0);
        EXPECT_FALSE(gm.stopGame) << tied;
        EXPECT_EQ(gm.timerTxt->text, "0:00");
        // The clock is held at zero and does not go negative while the tie is played on.
        EXPECT_EQ(gm.currenttime, 0.0f);
        game.run(5.0);
        EXPECT_FALSE(gm.stopGame);

        game.score(false);
        game.frames(1);
        EXPECT_TRUE(gm.stopGame) << tied;
        EXPECT_FALSE(gm.playerWin);
        EXPECT_TRUE(MatchWorld::shown(gm.loseP));
    }
}

TEST(MatchClock, AGoalReachingTheTargetEndsTheMatchInTheNextFrameWhateverTheClock) {
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    game.run(5.0);
    // One goal short of the target of three, with about 55 s left, so the clock has no part in
    // this ending.
    gm.scorePlayer = 2;
    game.score(true);
    // The goal itself does not stop play; the target is tested in the next frame's update.
    EXPECT_FALSE(gm.stopGame);
    game.frames(1);
    EXPECT_TRUE(gm.stopGame);
    EXPECT_TRUE(gm.playerWin);
    // Ending the match sets the clock to zero, whatever time was left.
    EXPECT_EQ(gm.currenttime, 0.0f);
}

// The clock has run out at 2:2 and the player's goal makes it 3:2: both end tests hold in one frame. The
// match still ends once, so one hand-over leads to part two and part two is not skipped.
TEST(MatchClock, TheDecidingGoalAfterATiedClockEndsTheMatchOnce) {
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    gm.scorePlayer = 2;
    gm.scoreEnemy = 2;
    game.run(61.0);
    ASSERT_FALSE(gm.stopGame);
    // Counted from after the tie, so that the difference holds only what the deciding goal and the
    // frame after it set off.
    const int before = game.successes();
    game.score(true);
    game.frames(1);
    EXPECT_TRUE(gm.playerWin);
    EXPECT_EQ(game.successes() - before, 3); // goal, end, level step
    game.run(1.5);
    game.frames(1);
    EXPECT_EQ(game.levels().partLvl, 2);
    EXPECT_EQ(game.levels().lvlCount, 1);
    // Long enough for a second hand-over, had one been started, to run out too. It would have
    // moved the part, the level count or the level number on once more.
    game.run(3.0);
    EXPECT_EQ(game.levels().partLvl, 2);
    EXPECT_EQ(game.levels().lvlCount, 1);
    EXPECT_EQ(game.levels().lvlNum, 1);
}

TEST(MatchClock, TheClockStandsStillWhilePlayIsStoppedAndSlowsWithTheTimeScale) {
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    const float start = gm.currenttime;
    gm.PauseGame(true);
    game.run(3.0);
    EXPECT_EQ(gm.currenttime, start);
    gm.PauseGame(false);
    game.world.set_time_scale(0.2f);
    // At a time scale of 0.2, one second of frames takes 0.2 s off the clock.
    game.run(1.0);
    EXPECT_NEAR(start - gm.currenttime, 0.2f, 0.01f);
}

TEST(MatchClock, TheHoldBudgetLastsAboutFourHundredFiftyFramesAndForcesAThrow) {
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    gm.ball->inPlayer = true;
    // The full hold budget. It is spent only on every fifth frame, so 450 frames make about 90
    // steps of roughly 1/60 each, or 7.5 s at 60 frames a second.
    gm.hitSecTime = 1.5f;
    int frames = 0;
    float last_fill = 1.0f;
    bool shrank = true;
    // The limit of 1000 frames keeps the test from hanging if the throw is never forced.
    while (!gm.hitTimeOut && frames < 1000) {
        game.frames(1);
        ++frames;
        // Leaves before reading the fill: the forced throw has already filled the timer up again,
        // which would look like growth to the check below.
        if (gm.hitTimeOut)
            break;
        const float fill = gm.hitTimer->fill_amount();
        // The step follows the world's own frame count, not the frames counted here, so the first
        // one can come one to five frames into the hold. That shifts the total by a few frames,
        // hence the tolerance of 6.
        if (game.world.time().frame_count % 5 == 0)
            shrank = shrank && fill < last_fill;
        else
            shrank = shrank && fill == last_fill;
        last_fill = fill;
        // By the fifth frame one step has surely been taken, so the panel must be up from then on.
        if (frames >= 5) {
            EXPECT_TRUE(MatchWorld::shown(gm.hitTimerPanel)) << "frame " << frames;
        }
    }
    EXPECT_TRUE(shrank) << "the fill shrinks on every fifth frame only";
    EXPECT_NEAR(frames, 450, 6);
    EXPECT_TRUE(gm.hitTimeOut);
    EXPECT_FALSE(MatchWorld::shown(gm.hitTimerPanel));
    EXPECT_EQ(gm.hitSecTime, 1.5f);
    EXPECT_EQ(gm.hitTimer->fill_amount(), 1.0f);
    EXPECT_GT(gm.currenttime, 0.0f); // the clock is still running: 7.5 s of 60
}

// 1.5 is the full budget; finding it unchanged after a second shows that nothing was spent. A
// second of counted holding would have taken about twelve steps off it.
TEST(MatchClock, TheHoldTimerRestsDuringAGoalSequenceAndWithoutTheBall) {
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    gm.ball->inPlayer = false;
    gm.ball->inEnemy = true;
    game.run(1.0);
    EXPECT_EQ(gm.hitSecTime, 1.5f);
    gm.ball->inPlayer = true;
    gm.goal = true;
    game.run(1.0);
    EXPECT_EQ(gm.hitSecTime, 1.5f);
}

// Each Hit sets the one shared flag and starts its own delayed release. A later Hit doesn't cancel
// the releases already waiting, so whichever comes first clears the flag for all locks.
TEST(MatchClock, EveryHitLocksForPointThreeSecondsOfItsOwn) {
    MatchWorld game(MatchWorld::regular(), opponent_at(1.0f));
    game.kick_off();
    GameManager& gm = game.gm();
    // A partly spent budget, to show that a throw fills it up to 1.5 again.
    gm.hitSecTime = 0.4f;
    gm.Hit(); // lock A, until 0.3 s
    EXPECT_TRUE(gm.hitTimeOut);
    EXPECT_EQ(gm.hitSecTime, 1.5f);
    EXPECT_FALSE(MatchWorld::shown(gm.hitTimerPanel));
    game.run(0.1);
    gm.Hit(); // lock B, until 0.4 s: a forced throw renews the flag
    game.run(0.2);
    EXPECT_FALSE(gm.hitTimeOut) << "A ends the lock on time";
    gm.Hit(); // lock C, until 0.6 s
    EXPECT_TRUE(gm.hitTimeOut);
    game.run(0.1);
    EXPECT_FALSE(gm.hitTimeOut) << "B, still waiting, cuts C short";
}
