// The match controller's road: start-up, reset, kick-off, pause, end and restart.

#include "game/support/MatchWorld.hpp"

#include <gtest/gtest.h>

using test::LevelOptions;
using test::MatchWorld;
using test::SceneOptions;

namespace {

// One-goal matches: the opponent stands on the ground.
SceneOptions flat_levels() {
    // Height 0 sits exactly on the border: 0.01 already makes a three-goal match. With this scene
    // a single score() call followed by one frame is enough to decide a match.
    return test::opponent_at(0.0f);
}

} // namespace

TEST(MatchFlow, AFreshStoreWaitsAtTheStartPanelOfTheTutorial) {
    MatchWorld game;
    GameManager& gm = game.gm();
    EXPECT_TRUE(gm.tutorialMode);
    // stopGame and goal both start out true and the countdown clears the two together, so play
    // needs both to be false.
    EXPECT_TRUE(gm.stopGame);
    EXPECT_TRUE(gm.goal);
    EXPECT_FALSE(gm.startGame);
    EXPECT_EQ(gm.curGoal, 1);
    EXPECT_TRUE(MatchWorld::shown(gm.startPanel));
    EXPECT_FALSE(MatchWorld::shown(gm.pausePanel));
    EXPECT_FALSE(MatchWorld::shown(gm.hitTimerPanel));
    EXPECT_FALSE(MatchWorld::shown(gm.nameBg));
    EXPECT_FALSE(gm.flagImg->enabled());
    EXPECT_FALSE(gm.enemyName->enabled());
    EXPECT_EQ(gm.timerTxt->text, "0:00");
    EXPECT_EQ(gm.scoreTxtP->text, "0");
    EXPECT_EQ(gm.scoreTxtE->text, "0");
    // The reset found the characters and the ball of the level copy.
    ASSERT_NE(gm.ball, nullptr);
    EXPECT_EQ(gm.ball->game_object().root().name(), "Level");
    EXPECT_NE(gm.player, nullptr);
    EXPECT_NE(gm.enemy, nullptr);
    EXPECT_NE(gm.cam, nullptr);
    EXPECT_NE(gm.tutorial, nullptr);
    EXPECT_NE(gm.fun, nullptr);
    EXPECT_EQ(game.world.time().target_frame_rate, 60);
    // Nothing moves while waiting for the start control.
    game.run(3.0);
    EXPECT_TRUE(gm.stopGame);
    // The label stays at zero although a match lasts 60 s, because the clock loads its length at
    // the first step of play and not at the reset.
    EXPECT_EQ(gm.timerTxt->text, "0:00");
    EXPECT_FALSE(MatchWorld::shown(gm.pauseBtn));
}

TEST(MatchFlow, TheCountdownReleasesPlayTwoSecondsAfterStartGame) {
    MatchWorld game(MatchWorld::regular());
    GameManager& gm = game.gm();
    gm.StartGame();
    EXPECT_FALSE(MatchWorld::shown(gm.startPanel));
    EXPECT_TRUE(MatchWorld::shown(gm.startTimerPanel));
    EXPECT_EQ(game.banner().pending_triggers("start"), 1);

    // At 60 frames a second this is 117 frames, just short of the 120 of the two-second countdown.
    // The four frames that follow reach 121, so the two checks bracket the moment of release.
    game.run(1.95);
    EXPECT_TRUE(gm.stopGame);
    EXPECT_TRUE(gm.goal);
    game.frames(4);
    EXPECT_FALSE(gm.stopGame);
    EXPECT_FALSE(gm.goal);
    EXPECT_FALSE(MatchWorld::shown(gm.startTimerPanel));
    EXPECT_TRUE(gm.flagImg->enabled());
    // The release and the first clock step are both behind us: 60 s less a frame or so is about
    // 59.98, and the label drops the fraction.
    EXPECT_EQ(gm.timerTxt->text, "0:59");
}

// The first countdown ends at 2 s. One started by the second call would end at 3 s, which lies
// inside the wait of 1.5 s that begins shortly after 2 s.
TEST(MatchFlow, TwoStartGameCallsStartOneCountdown) {
    MatchWorld game(MatchWorld::regular());
    GameManager& gm = game.gm();
    gm.StartGame();
    game.run(1.0);
    gm.StartGame(); // a double tap, a second later
    game.run(1.0);
    game.frames(2);
    ASSERT_FALSE(gm.stopGame);
    // The pause is what makes a second release visible. During play stopGame is already false, so
    // clearing it again would change nothing; after a pause it would flip from true to false.
    gm.PauseGame(true);
    // A second countdown would release play again one second after the first.
    game.run(1.5);
    EXPECT_TRUE(gm.stopGame);
    EXPECT_EQ(game.banner().pending_triggers("start"), 1);
}

TEST(MatchFlow, PauseWorksOnlyWhilePlayRuns) {
    MatchWorld game(MatchWorld::regular(), flat_levels());
    GameManager& gm = game.gm();

    gm.PauseGame(true); // waiting for start
    EXPECT_FALSE(MatchWorld::shown(gm.pausePanel));
    gm.StartGame();
    game.run(1.0);
    gm.PauseGame(true); // countdown
    EXPECT_FALSE(MatchWorld::shown(gm.pausePanel));
    // Together with the second already run this makes 2.1 s, so the countdown is over before the
    // next pause.
    game.run(1.1);
    ASSERT_FALSE(gm.stopGame);

    gm.PauseGame(true);
    EXPECT_TRUE(gm.stopGame);
    EXPECT_TRUE(MatchWorld::shown(gm.pausePanel));
    // The pause panel sits on the win panel, so a pause has to show both, and resuming has to hide
    // both.
    EXPECT_TRUE(MatchWorld::shown(gm.winPanel));
    EXPECT_TRUE(game.banner().get_bool("pause"));
    // The text is copied, since the label itself could change during the wait and would then be
    // compared with itself.
    const std::string clock = gm.timerTxt->text;
    game.run(2.0);
    EXPECT_EQ(gm.timerTxt->text, clock);
    EXPECT_FALSE(MatchWorld::shown(gm.pauseBtn));

    gm.PauseGame(false);
    EXPECT_FALSE(gm.stopGame);
    EXPECT_FALSE(MatchWorld::shown(gm.pausePanel));
    EXPECT_FALSE(MatchWorld::shown(gm.winPanel));
    EXPECT_FALSE(game.banner().get_bool("pause"));
    game.frames(5);
    EXPECT_TRUE(MatchWorld::shown(gm.pauseBtn));

    game.score(false);
    // The score alone does not end the match; the clock step of the next frame compares it with
    // the goal target and shows the result.
    game.frames(1); // one-goal match: the opponent wins
    ASSERT_TRUE(MatchWorld::shown(gm.loseP));
    gm.PauseGame(true); // after the end
    EXPECT_FALSE(MatchWorld::shown(gm.pausePanel));
    EXPECT_TRUE(MatchWorld::shown(gm.loseP));
}

// A reset in the middle of a played match: everything of the old match goes, while the last result, the
// hold budget, the bomb counter and the knock-out flag carry over.
TEST(MatchFlow, AResetClearsTheMatchAndKeepsWhatOutlivesIt) {
    SceneOptions options;
    options.levels[0] = test::code_level("levels/a.json", LevelOptions{.bombs = 1});
    MatchWorld game(MatchWorld::regular(), options);
    game.kick_off();
    GameManager& gm = game.gm();
    game.run(1.0);
    // From here on the match gets values that differ from those of a fresh start. Without that,
    // the checks after the reset could not tell a cleared field from one that was never touched.
    gm.scorePlayer = 2;
    gm.scoreEnemy = 1;
    // This brings the labels in line with the scores of 2 and 1, so the later checks for "0" prove
    // that the reset rewrites the text as well as the numbers.
    gm.Score();
    gm.endVib = gm.endVibLiga = gm.BOOM = true;
    gm.ballFireBall = 2;
    gm.minTime = 3.0f;
    gm.secTime = 10.0f;
    for (engine::GameObject* panel : {gm.winPanel, gm.winP, gm.loseP, gm.startTimerPanel, gm.hitTimerPanel})
        panel->set_active(true);
    game.world.set_time_scale(0.2f);
    gm.playerWin = true;
    gm.hitSecTime = 0.7f;
    gm.bombaBalls = 3;
    gm.playerOut = true;
    // The count is taken before the reset, because the check below compares sizes at the very
    // moment ReloadLevel returns, before any frame has run.
    const std::size_t bombs = gm.bombas.size();

    gm.ReloadLevel();
    EXPECT_TRUE(gm.stopGame);
    EXPECT_TRUE(gm.goal);
    EXPECT_FALSE(gm.startGame);
    EXPECT_FALSE(gm.endVib || gm.endVibLiga || gm.BOOM);
    // minEnd tells the next step of play to load the clock. With minTime 0 and secTime 60 that
    // load gives a full minute, whatever was left of the old match.
    EXPECT_TRUE(gm.minEnd);
    EXPECT_EQ(gm.ballFireBall, -1);
    EXPECT_EQ(gm.scorePlayer, 0);
    EXPECT_EQ(gm.scoreEnemy, 0);
    EXPECT_EQ(gm.scoreTxtP->text, "0");
    EXPECT_EQ(gm.scoreTxtE->text, "0");
    EXPECT_EQ(gm.minTime, 0.0f);
    EXPECT_EQ(gm.secTime, 60.0f);
    EXPECT_EQ(gm.timerTxt->text, "0:00");
    EXPECT_EQ(game.world.time().time_scale, 1.0f);
    EXPECT_TRUE(MatchWorld::shown(gm.startPanel));
    // The hold timer's panel was switched on with the others but is missing from this list on
    // purpose: it belongs to the hold budget and stays shown.
    for (engine::GameObject* panel : {gm.winPanel, gm.winP, gm.loseP, gm.startTimerPanel})
        EXPECT_FALSE(MatchWorld::shown(panel)) << panel->name();

    EXPECT_TRUE(gm.playerWin);
    EXPECT_TRUE(gm.ball->inEnemy) << "the last winner's kick-off against a raised opponent";
    EXPECT_EQ(gm.hitSecTime, 0.7f);
    EXPECT_TRUE(MatchWorld::shown(gm.hitTimerPanel));
    EXPECT_EQ(gm.bombaBalls, 3);
    EXPECT_TRUE(gm.playerOut);
    EXPECT_EQ(gm.bombas.size(), bombs) << "the list is topped up half a second later, not emptied";

    // The clock loads its full length at the first step of the next play.
    gm.StartGame();
    // Two seconds cover the countdown and the extra frame is the first clock step: 60 - 1/60 is
    // about 59.98, which reads "0:59" and is still above 59.9. A clock continuing from the old
    // match would fail here.
    game.run(2.0);
    game.frames(1);
    EXPECT_EQ(gm.timerTxt->text, "0:59");
    EXPECT_GT(gm.currenttime, 59.9f);
}

TEST(MatchFlow, TheOpponentsHeightSetsTheGoalTarget) {
    struct Case {
        float height;
        int goals;
    };
    // The cases close in on the border from both sides. A height above zero, however small, asks
    // for three goals, while zero and below ask for one.
    for (const Case c : {Case{1.0f, 3}, Case{0.01f, 3}, Case{0.0f, 1}, Case{-0.5f, 1}}) {
        SceneOptions options;
        options.levels[0] = test::code_level("levels/a.json", LevelOptions{.enemyHeight = c.height});
        MatchWorld game(MatchWorld::regular(), options);
        EXPECT_EQ(game.gm().curGoal, c.goals) << "opponent at height " << c.height;
    }
}

TEST(MatchFlow, KickOffGoesToTheRaisedOpponentAfterAWin) {
    struct Case {
        bool playerWin;
        float height;
        bool enemyHolds;
    };
    // The opponent gets the ball only when both conditions hold, the player won last time and the
    // opponent is raised. The other three combinations give it to the player.
    for (const Case c : {Case{false, 1.0f, false}, Case{true, 1.0f, true}, Case{true, 0.0f, false},
                         Case{false, 0.0f, false}}) {
        SceneOptions options;
        options.levels[0] = test::code_level("levels/a.json", LevelOptions{.enemyHeight = c.height});
        MatchWorld game(MatchWorld::regular(), options);
        game.gm().playerWin = c.playerWin;
        // The holder flags start as the reverse of the expected result, so a reset that left them
        // alone would fail in each case.
        game.gm().ball->inPlayer = c.enemyHolds; // the reset overwrites both
        game.gm().ball->inEnemy = !c.enemyHolds;
        // As a new copy has it: once started, the opponent stands at its walking height.
        game.gm().enemy->transform().set_position({0.0f, c.height, 8.0f});
        // The start-up reset ran before playerWin was set, so the reset is repeated by hand to
        // apply the value of this case.
        game.gm().ReloadLevel();
        EXPECT_EQ(game.gm().ball->inEnemy, c.enemyHolds) << c.playerWin << " " << c.height;
        EXPECT_EQ(game.gm().ball->inPlayer, !c.enemyHolds) << c.playerWin << " " << c.height;
    }
}

TEST(MatchFlow, TheTutorialLeavesTheKickOffToTheBall) {
    MatchWorld game;
    Ball& ball = *game.gm().ball;
    ball.inPlayer = false;
    ball.inEnemy = true;
    game.gm().playerWin = true;
    // In the tutorial the reset leaves the holder flags as it finds them, even with a win
    // recorded, so the opponent still has the ball afterwards.
    game.gm().ReloadLevel();
    EXPECT_TRUE(ball.inEnemy);
    EXPECT_FALSE(ball.inPlayer);
}

TEST(MatchFlow, AWonFirstPartLeadsToThePartTwoCountdownAndARestartShowsTheStartPanel) {
    MatchWorld game(MatchWorld::regular(), flat_levels());
    game.kick_off();
    game.score(true);
    game.frames(1);
    GameManager& gm = game.gm();
    // The creation number is kept as a plain value because the scene reload at the end replaces
    // the controller. A higher number then proves that a new one was made.
    const std::uint64_t first_creation = gm.creation();
    ASSERT_TRUE(gm.stopGame);
    EXPECT_TRUE(gm.playerWin);
    // startMatch makes the next level begin its countdown without a tap on the start panel. A new
    // controller has it false, which is why the restart below waits again.
    EXPECT_TRUE(gm.startMatch);
    EXPECT_EQ(gm.winTxt->text, "Level Completed!");
    EXPECT_TRUE(MatchWorld::shown(gm.winPanel));
    EXPECT_EQ(game.levels().partLvl, 1);

    // The result stays up for 1.5 s before the flow moves on by itself; the extra frame lets the
    // new level take over.
    game.run(1.5);
    game.frames(1);
    // Part two: the next template, its countdown at once and no start panel.
    EXPECT_EQ(game.levels().partLvl, 2);
    // Each part has its own template, so the level count moves from 0 to 1 together with the step
    // from part 1 to part 2.
    EXPECT_EQ(game.levels().lvlCount, 1);
    EXPECT_EQ(game.prefs().get_int("partLvl"), 2);
    EXPECT_TRUE(gm.startGame);
    EXPECT_FALSE(MatchWorld::shown(gm.startPanel));
    EXPECT_FALSE(MatchWorld::shown(gm.winPanel));
    EXPECT_EQ(gm.scorePlayer, 0);
    EXPECT_EQ(gm.ball->game_object().root().name(), "Level");
    EXPECT_TRUE(gm.ball->alive());
    // StartGame is not called here: the two seconds belong to the countdown that the level change
    // began.
    game.run(2.0);
    game.frames(1);
    EXPECT_FALSE(gm.stopGame);

    // A lost part two; its restart reloads the scene into part one with the start panel.
    game.score(false);
    game.frames(1);
    ASSERT_TRUE(MatchWorld::shown(gm.loseP));
    gm.RestartLevel(true);
    game.frames(2);
    // The controller is fetched again after the reload, since the earlier reference belongs to the
    // old scene and must not be used any more.
    GameManager& reloaded = game.gm();
    EXPECT_GT(reloaded.creation(), first_creation);
    EXPECT_FALSE(reloaded.startMatch);
    EXPECT_TRUE(MatchWorld::shown(reloaded.startPanel));
    EXPECT_FALSE(reloaded.startGame);
    EXPECT_EQ(game.levels().partLvl, 1);
    // The lost part 2 was on count 1, so its first part is the template before it, count 0.
    EXPECT_EQ(game.levels().lvlCount, 0);
}

TEST(MatchFlow, ALostSecondPartStoresItsFirstPart) {
    struct Case {
        int lvlCount;
        int storedAfter;
    };
    // Before the first template comes the last of the five.
    for (const Case c : {Case{3, 2}, Case{1, 0}, Case{0, 4}}) {
        MatchWorld game(MatchWorld::regular(c.lvlCount, 2));
        game.kick_off();
        game.gm().playerOut = false;
        // Less than one frame of about 0.0167 s is left, so the next step runs the clock out. The
        // opponent's goal set below matters, because a tie would play on past zero.
        game.gm().currenttime = 0.01f;
        game.gm().scoreEnemy = 1;
        game.frames(1);
        ASSERT_TRUE(MatchWorld::shown(game.gm().loseP));
        game.gm().RestartLevel(true);
        // The store is read before another frame runs, which shows that RestartLevel itself writes
        // it. The reloaded scene then picks up the same values.
        EXPECT_EQ(game.prefs().get_int("partLvl"), 1) << c.lvlCount;
        EXPECT_EQ(game.prefs().get_int("lvlCount"), c.storedAfter) << c.lvlCount;
        game.frames(2);
        EXPECT_EQ(game.levels().lvlCount, c.storedAfter) << c.lvlCount;
        EXPECT_TRUE(MatchWorld::shown(game.gm().startPanel));
    }
}

// RESTART on the pause panel plays the match being played again from its start: the same template, part
// and tutorial step, the scores and the clock from zero, the start panel shown, and nothing stored as
// lost (a lost part 2 would go back to part 1 on another template).
TEST(MatchFlow, ThePausePanelsRestartPlaysTheSameMatchAgain) {
    struct Case {
        const char* what;
        std::map<std::string, int> store;
    };
    const Case cases[] = {
        {"part 1", MatchWorld::regular(3, 1)},
        {"part 2", MatchWorld::regular(3, 2)},
        {"part 2 in random mode", {{"tutNum", 5}, {"lvlCount", 2}, {"partLvl", 2}, {"random", 1}}},
        {"the tutorial", {{"tutNum", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchWorld game(c.store);
        game.kick_off();
        // Some seconds of play and a goal come first, so that the zero scores and the reset clock
        // at the end mean something.
        game.run(5.0);
        game.gm().scorePlayer = 1;
        const std::uint64_t first_creation = game.gm().creation();
        const int lvl_count = game.levels().lvlCount, part_lvl = game.levels().partLvl;
        const int lvl_num = game.levels().lvlNum, step = game.levels().tutorial->tutNum;
        const bool tutorial_mode = game.gm().tutorialMode;
        // The whole store is copied, not just the level keys, so a write of any other entry by the
        // restart would show up too.
        const engine::Prefs::Entries stored = game.prefs().entries();

        game.gm().PauseGame(true);
        game.frames(1);
        game.gm().RestartMatch();
        game.frames(2);
        GameManager& gm = game.gm();
        EXPECT_GT(gm.creation(), first_creation);
        EXPECT_EQ(game.levels().lvlCount, lvl_count);
        EXPECT_EQ(game.levels().partLvl, part_lvl);
        EXPECT_EQ(game.levels().lvlNum, lvl_num);
        EXPECT_EQ(game.levels().tutorial->tutNum, step);
        EXPECT_EQ(gm.tutorialMode, tutorial_mode);
        EXPECT_EQ(game.prefs().entries(), stored);
        EXPECT_EQ(gm.scorePlayer, 0);
        EXPECT_EQ(gm.scoreEnemy, 0);
        EXPECT_EQ(gm.timerTxt->text, "0:00");
        EXPECT_TRUE(gm.minEnd) << "the clock starts again from 60 s";
        EXPECT_TRUE(gm.stopGame);
        EXPECT_FALSE(gm.startGame);
        EXPECT_TRUE(MatchWorld::shown(gm.startPanel));
        EXPECT_FALSE(MatchWorld::shown(gm.winPanel));
    }
}

TEST(MatchFlow, ALostTutorialRestartsWithoutSaving) {
    MatchWorld game;
    game.kick_off();
    game.score(false);
    game.frames(1);
    ASSERT_TRUE(MatchWorld::shown(game.gm().loseP));
    game.prefs().set_int("tutNum", 0);
    // The live step and the stored one are made to differ, 3 against 0. If they were equal, a save
    // would leave no trace.
    game.levels().tutorial->tutNum = 3; // a save would store this
    game.gm().RestartLevel(true);
    EXPECT_EQ(game.prefs().get_int("tutNum"), 0);
}

TEST(MatchFlow, APlayerKnockedOutAtTheEndLosesWhileAhead) {
    MatchWorld game(MatchWorld::regular());
    game.kick_off();
    GameManager& gm = game.gm();
    gm.scorePlayer = 2;
    gm.scoreEnemy = 1;
    // The knock-out outranks the score: with 2 to 1 on the board the player would otherwise win
    // when the clock runs out.
    gm.playerOut = true;
    gm.currenttime = 0.01f;
    game.frames(1);
    EXPECT_TRUE(gm.stopGame);
    EXPECT_FALSE(gm.playerWin);
    EXPECT_TRUE(MatchWorld::shown(gm.loseP));
    EXPECT_FALSE(MatchWorld::shown(gm.winP));
    EXPECT_FALSE(gm.flagImg->enabled());
}

TEST(MatchFlow, AWonSecondPartShowsTheWinPanelAndSendsTheCamera) {
    MatchWorld game(MatchWorld::regular(1, 2), flat_levels());
    game.kick_off();
    game.score(true);
    game.frames(1);
    GameManager& gm = game.gm();
    EXPECT_TRUE(gm.playerWin);
    EXPECT_TRUE(MatchWorld::shown(gm.winP));
    EXPECT_FALSE(MatchWorld::shown(gm.loseP));
    EXPECT_FALSE(MatchWorld::shown(gm.startTimerPanel));
    EXPECT_EQ(gm.winTxt->text, "YOU WIN");
    EXPECT_TRUE(gm.cam->win);
    EXPECT_FALSE(gm.cam->stop);
    EXPECT_TRUE(gm.player->winAnim);
    // A won first part sets this flag at once. After a second part it stays false until
    // NextLvlCamera is called, so the level change waits for the player.
    EXPECT_FALSE(gm.startMatch);

    // The flow waits for the win panel's control.
    game.run(3.0);
    EXPECT_EQ(game.levels().partLvl, 2);
    // This call has to come before NextLevel, because it sets startMatch, and the new level then
    // starts its countdown instead of showing the start panel.
    gm.NextLvlCamera();
    EXPECT_FALSE(gm.cam->win);
    EXPECT_TRUE(gm.startMatch);
    game.levels().NextLevel();
    EXPECT_EQ(game.levels().partLvl, 1);
    EXPECT_EQ(game.levels().lvlNum, 2);
    EXPECT_TRUE(gm.startGame); // its countdown has begun
}

TEST(MatchFlow, AWonTutorialSecondPartMovesOnAtOnce) {
    // The store holds no tutorial step, so the game starts in the tutorial, here directly in its
    // second part.
    MatchWorld game({{"partLvl", 2}});
    ASSERT_TRUE(game.gm().tutorialMode);
    game.kick_off();
    game.score(true);
    // One frame is enough: there is neither the 1.5 s wait of a won first part nor the win panel
    // of a regular second part.
    game.frames(1);
    // The next level is the first regular one, already counting down.
    EXPECT_FALSE(game.gm().tutorialMode);
    EXPECT_EQ(game.levels().tutorial->tutNum, 1);
    EXPECT_TRUE(game.gm().startGame);
    EXPECT_FALSE(MatchWorld::shown(game.gm().startPanel));
}

TEST(MatchFlow, TheNameAndFlagShowOnlyOutsideTheTutorial) {
    // One game at a time: the controller of a live game holds the single instance.
    {
        MatchWorld regular(MatchWorld::regular(2));
        // The level count stored for this game is 2, and the name shown is the entry at that
        // index.
        EXPECT_EQ(regular.gm().enemyName->text, GameManager::NAMES[2]);
        EXPECT_TRUE(MatchWorld::shown(regular.gm().nameBg));
        regular.kick_off();
        regular.frames(5);
        EXPECT_TRUE(regular.gm().enemyName->enabled());
        EXPECT_TRUE(regular.gm().flagImg->enabled());
    }
    MatchWorld tutorial;
    tutorial.kick_off();
    tutorial.frames(5);
    EXPECT_EQ(tutorial.gm().enemyName->text, "");
    EXPECT_FALSE(tutorial.gm().enemyName->enabled());
    EXPECT_FALSE(MatchWorld::shown(tutorial.gm().nameBg));
}

TEST(MatchFlow, ASecondControllerStaysUnregisteredAndLeavesTheMatchAlone) {
    MatchWorld game(MatchWorld::regular());
    engine::World& world = game.world;
    GameManager& first = game.gm();
    game.kick_off();
    Ball& ball = *first.ball;
    // The ball is handed to the opponent by hand. No win is recorded, so another reset would give
    // it back to the player and be noticed.
    ball.inPlayer = false;
    ball.inEnemy = true;
    const engine::Color colour = ball.enemyColor;
    auto& second = world.create_object("Another").add_component<GameManager>();
    EXPECT_EQ(GameManager::instance.get(), &first);
    // An empty camera reference shows that the second controller did not go through the set-up
    // that fills the fields of the first.
    EXPECT_EQ(second.cam, nullptr);
    game.frames(1);
    // No second reset of the live level: its holder and colour stay, and play goes on.
    EXPECT_TRUE(ball.inEnemy);
    EXPECT_FALSE(ball.inPlayer);
    EXPECT_EQ(ball.enemyColor, colour);
    EXPECT_FALSE(first.stopGame);
    // The surplus controller is switched off, so its updates cannot step the same match a second
    // time.
    EXPECT_FALSE(second.enabled());
    world.destroy(first.game_object());
    EXPECT_FALSE(GameManager::instance); // a destroyed controller counts as none
}
