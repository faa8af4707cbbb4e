// What the banner panel of the shipped game scene shows, frame by frame, as the window draws it after each
// frame: only the banner of a trigger fired since the panel was last shown, or nothing. Goals of each side,
// the winning goals, the way from a result into the next countdown (a won part 1, NEXT after a won part 2,
// TRY AGAIN after a loss), and the pause in each phase.

#include "game/looks/GameLooks.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/render/AnimationPlayer.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class BannerWatch {
public:
    explicit BannerWatch(std::map<std::string, int> prefs) : game(prefs) { look(); }

    GameManager& gm() { return game.gm(); }
    // Plays `count` frames, noting after each what the banner shows.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            game.world.tick();
            look();
        }
    }
    // What the ball's goal routine does one frame after the ball entered a goal.
    void score(bool byPlayer) {
        gm().Goal();
        gm().playerGoal = byPlayer;
        (byPlayer ? gm().scorePlayer : gm().scoreEnemy) += 1;
        gm().Score();
    }
    void kick_off() {
        gm().StartGame();
        frames(125);
    }
    // What was shown since the last call, each change once: "" for nothing, a countdown's number, a text.
    std::vector<std::string> shown() {
        std::vector<std::string> runs;
        for (const std::string& s : m_seen)
            if (runs.empty() || runs.back() != s)
                runs.push_back(s);
        m_seen.clear();
        return runs;
    }

    test::ShippedGame game;

private:
    void look() {
        m_player.advance(game.world);
        const engine::GameObject* panel = GameManager::instance ? gm().startTimerPanel : nullptr;
        std::string now;
        if (panel && panel->active_in_hierarchy()) {
            const engine::UiMotion motion = m_player.ui_motion(*panel);
            if (!motion.hidden)
                now = motion.countdown > 0   ? std::to_string(motion.countdown)
                      : !motion.text.empty() ? std::string(motion.text)
                                             : "the labels as they stand";
        }
        m_seen.push_back(now);
    }

    engine::LookTable m_looks = game_looks();
    engine::AnimationPlayer m_player{m_looks};
    std::vector<std::string> m_seen;
};

using Shown = std::vector<std::string>;
const Shown countdown{"3", "2", "1", "GO!", ""}; // from the frame after StartGame
const Shown one_goal{"", "GOAL!", ""};

const std::map<std::string, int> part1{{"tutNum", 5}}; // level 1 part 1: three goals to win
const std::map<std::string, int> part2{{"tutNum", 5}, {"partLvl", 2}, {"lvlCount", 1}};

TEST(BannerRun, TheStartButtonCountsDown) {
    BannerWatch watch(part1);
    watch.frames(30);
    EXPECT_EQ(watch.shown(), Shown{""}) << "nothing on the start panel";
    watch.kick_off();
    EXPECT_EQ(watch.shown(), countdown);
}

TEST(BannerRun, AGoalOfEitherSideShowsItsBannerAndNothingBefore) {
    for (const bool by_player : {true, false}) {
        SCOPED_TRACE(by_player ? "the player's goal" : "the opponent's goal");
        BannerWatch watch(part1);
        ASSERT_EQ(watch.gm().curGoal, 3);
        watch.kick_off();
        watch.shown();
        watch.score(by_player);
        watch.frames(4 * 60);
        EXPECT_EQ(watch.shown(), one_goal);
        watch.score(by_player); // a second goal the same way
        watch.frames(4 * 60);
        EXPECT_EQ(watch.shown(), one_goal);
    }
}

// The player's winning goal of a part 1 shows its banner with the result, and part 2's countdown follows
// 1.5 s later; the opponent's winning goal shows its banner under "YOU LOSE", and TRY AGAIN leads to
// the start panel and a countdown of its own.
TEST(BannerRun, TheWinningGoalsAndWhatFollowsThem) {
    {
        SCOPED_TRACE("the player's winning goal of part 1");
        BannerWatch watch({{"tutNum", 5}, {"lvlCount", 8}}); // a one-goal match
        ASSERT_EQ(watch.gm().curGoal, 1);
        watch.kick_off();
        watch.shown();
        watch.score(true);
        watch.frames(5 * 60);
        ASSERT_EQ(watch.game.levels().partLvl, 2);
        EXPECT_EQ(watch.shown(), (Shown{"", "GOAL!", "", "3", "2", "1", "GO!", ""}));
    }
    {
        SCOPED_TRACE("the opponent's winning goal, then TRY AGAIN");
        BannerWatch watch({{"tutNum", 5}, {"lvlCount", 8}});
        watch.kick_off();
        watch.shown();
        watch.score(false);
        watch.frames(4 * 60);
        ASSERT_TRUE(watch.gm().loseP->active_self());
        EXPECT_EQ(watch.shown(), one_goal);
        watch.gm().RestartLevel(true);
        watch.frames(60);
        EXPECT_EQ(watch.shown(), Shown{""}) << "the start panel again";
        watch.kick_off();
        EXPECT_EQ(watch.shown(), countdown);
    }
}

// After a won part 2 the win panel waits; its NEXT leads to the next level's countdown, never to the
// banner of the goal that won.
TEST(BannerRun, AWonPartTwoThroughNextIntoTheNextCountdown) {
    for (const int lvl_count : {2, 0}) { // a one-goal and a three-goal match
        SCOPED_TRACE(testing::Message() << "template " << lvl_count);
        std::map<std::string, int> store = part2;
        store["lvlCount"] = lvl_count;
        BannerWatch watch(store);
        watch.kick_off();
        watch.shown();
        for (int goal = 0; goal < watch.gm().curGoal; ++goal) {
            watch.score(true);
            watch.frames(4 * 60);
        }
        ASSERT_TRUE(watch.gm().winP->active_self());
        const Shown before_result = watch.shown();
        EXPECT_EQ(before_result.back(), "") << "nothing over YOU WIN";
        watch.frames(120);
        EXPECT_EQ(watch.shown(), Shown{""});
        // What the NEXT button calls, in its order.
        watch.gm().NextLvlCamera();
        watch.game.levels().NextLevel();
        watch.frames(180);
        EXPECT_EQ(watch.shown(), countdown);
    }
}

// The pause shows no banner and holds the one that plays; resumed, it goes on. Before the countdown has
// run and after the end the pause does nothing.
TEST(BannerRun, PauseAndResumeInEachPhase) {
    // Level 2's part 2 template: three goals to win, and the idle player's throws never score by themselves.
    BannerWatch watch({{"tutNum", 5}, {"lvlCount", 3}});
    watch.gm().PauseGame(true); // waiting for the start: nothing
    watch.frames(10);
    watch.gm().StartGame();
    watch.frames(30);
    watch.gm().PauseGame(true); // the countdown: nothing
    watch.frames(95);
    EXPECT_EQ(watch.shown(), (Shown{"", "3", "2", "1", "GO!", ""}));

    watch.gm().PauseGame(true); // play
    watch.frames(60);
    watch.gm().PauseGame(false);
    watch.frames(60);
    EXPECT_EQ(watch.shown(), Shown{""});

    watch.score(true); // paused before its banner's trigger: the banner comes after the resume
    watch.frames(2);
    watch.gm().PauseGame(true);
    watch.frames(60);
    watch.gm().PauseGame(false);
    watch.frames(4 * 60);
    EXPECT_EQ(watch.shown(), one_goal);

    watch.score(false); // paused while the banner plays: gone while paused, back on the resume
    watch.frames(20);
    watch.gm().PauseGame(true);
    watch.frames(60);
    watch.gm().PauseGame(false);
    watch.frames(4 * 60);
    EXPECT_EQ(watch.shown(), (Shown{"", "GOAL!", "", "GOAL!", ""}));

    watch.score(false);
    watch.frames(4 * 60);
    watch.shown();
    watch.score(false); // the opponent's third goal ends the match: no pause after the end
    watch.frames(30);
    watch.gm().PauseGame(true);
    watch.frames(30);
    ASSERT_TRUE(watch.gm().loseP->active_self());
    EXPECT_FALSE(watch.gm().pausePanel->active_self());
    EXPECT_EQ(watch.shown(), (Shown{"", "GOAL!"})) << "the winning goal's banner plays on under the result";
}

} // namespace
