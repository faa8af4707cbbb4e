// The playtest's counts against a scripted match: a run of frames with known goals, a tie at 0:00, a long
// spell without a goal, the ball off the pitch, a portal, a bomb, a fireball and a helper, then the result.

#include "app/PlaytestTally.hpp"

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double frame = 1.0 / 60.0;

// `frames` frames of `glance`.
void hold(MatchTally& tally, const Glance& glance, int frames) {
    for (int i = 0; i < frames; ++i)
        tally.see(glance, frame);
}

} // namespace

TEST(PlaytestTally, CountsAScriptedMatch) {
    MatchTally tally;
    Glance g;
    hold(tally, g, 240); // the countdown: nothing is counted before kick-off
    g.playing = true;
    hold(tally, g, 600); // 10 s of play
    g.player_goals = 1;
    g.playing = false; // the goal sequence
    hold(tally, g, 120);
    g.playing = true;
    g.ball_on_pitch = false;
    hold(tally, g, 10);
    g.ball_on_pitch = true;
    g.portal_sends = 1; // a portal sends the ball on, twice
    hold(tally, g, 5);
    g.portal_sends = 0;
    hold(tally, g, 5);
    g.portal_sends = 1;
    hold(tally, g, 5);
    g.portal_sends = 0;
    g.bombs_set_off = 1;
    g.fireball = true;
    g.ball_at_helper = true;
    hold(tally, g, 30);
    g.bombs_set_off = 0; // the bomb goes
    g.ball_at_helper = false;
    g.fireball = false;
    g.enemy_goals = 1;
    hold(tally, g, 3100); // over 50 s of play without a goal, and 10 s more below: a stalemate
    g.clock = 0.0f;       // the clock runs out at 1-1
    hold(tally, g, 600);
    g.player_goals = 2;
    g.playing = false;
    g.over = true;
    g.player_won = true;
    hold(tally, g, 60); // frames past the result change nothing

    ASSERT_TRUE(tally.over());
    const MatchCounts& c = tally.counts();
    EXPECT_EQ(c.matches, 1);
    EXPECT_EQ(c.player_wins, 1);
    EXPECT_EQ(c.enemy_wins, 0);
    EXPECT_EQ(c.player_goals, 2);
    EXPECT_EQ(c.enemy_goals, 1);
    EXPECT_NEAR(c.seconds_played, (600 + 10 + 15 + 30 + 3100 + 600) / 60.0, 1e-6);
    EXPECT_EQ(c.ties_past_zero, 1);
    EXPECT_EQ(c.stalemates, 1);
    EXPECT_EQ(c.balls_off, 1);
    EXPECT_EQ(c.portals, 2);
    EXPECT_EQ(c.bombs, 1);
    EXPECT_EQ(c.fireballs, 1);
    EXPECT_EQ(c.helpers, 1);
    // The opponent's first goal came after 10 s, 10, 15 and 30 frames of play; the goal sequence and the
    // countdown do not count.
    EXPECT_EQ(c.enemy_openings, 1);
    EXPECT_NEAR(c.enemy_opening_seconds, (600 + 10 + 15 + 30) / 60.0, 1e-6);

    // Sums, and their way through JSON between the processes; the latest opening is the longest of all.
    MatchCounts two = c;
    MatchCounts later = MatchCounts::from_json(c.to_json());
    later.enemy_opening_seconds = later.slowest_enemy_opening = 40.0;
    two += later;
    EXPECT_EQ(two.matches, 2);
    EXPECT_EQ(two.player_goals, 4);
    EXPECT_NEAR(two.mean_seconds(), c.seconds_played, 1e-6);
    EXPECT_EQ(two.enemy_openings, 2);
    EXPECT_NEAR(two.mean_enemy_opening(), (c.enemy_opening_seconds + 40.0) / 2, 1e-6);
    EXPECT_EQ(two.slowest_enemy_opening, 40.0);
}

// An idle player's throw that a spinner turns back into its own goal is the player's goal against itself:
// the opponent's first goal is the first one it shot.
TEST(PlaytestTally, AGoalOffThePlayersOwnThrowIsNotTheOpponents) {
    MatchTally tally;
    Glance g;
    g.playing = true;
    g.player_threw = true;
    hold(tally, g, 300); // 5 s: the player's forced throw flies and is turned back
    g.enemy_goals = 1;
    g.playing = false;
    hold(tally, g, 120);
    g.playing = true;
    g.player_threw = false; // the opponent has the ball at kick-off and shoots
    hold(tally, g, 600);
    g.enemy_goals = 2;
    g.playing = false;
    hold(tally, g, 120);
    g.playing = true;
    hold(tally, g, 60);
    g.enemy_goals = 3; // a later goal of its own changes nothing of the first
    hold(tally, g, 1);

    const MatchCounts& c = tally.counts();
    EXPECT_EQ(c.enemy_goals, 3);
    EXPECT_EQ(c.turned_back, 1);
    EXPECT_EQ(c.enemy_openings, 1);
    EXPECT_NEAR(c.enemy_opening_seconds, 900 / 60.0, 1e-6);
    EXPECT_EQ(MatchCounts::from_json(c.to_json()).turned_back, 1);
}

TEST(PlaytestTally, AMatchThatNeverKicksOffOrEndsCountsNoMatch) {
    MatchTally tally;
    Glance g;
    hold(tally, g, 600);
    EXPECT_FALSE(tally.over());
    EXPECT_EQ(tally.counts().matches, 0);
    EXPECT_EQ(tally.counts().seconds_played, 0.0);
}

TEST(Playtest, PlaysEachTemplateOnEverySeedAndPrintsARowEach) {
    test::TempDir dir;
    const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";
    const auto run =
        test::run_rebound({"playtest", "--data", assets, "levels/level_14.json", "levels/level_08.json",
                           "--seeds", "3", "--both-parts", "--jobs", "2", "--json"},
                          dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = nlohmann::json::parse(run.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["template"], "levels/level_14.json");
    EXPECT_EQ(rows[1]["template"], "levels/level_08.json");
    for (const auto& row : rows) {
        EXPECT_EQ(row["matches"], 6) << row.dump(); // 3 seeds, both parts
        EXPECT_EQ(row["playerWins"].get<int>() + row["enemyWins"].get<int>(), 6);
        EXPECT_EQ(row["failed"], 0);
    }
    EXPECT_GT(rows[0]["portals"].get<int>(), 0); // the portals' template sends the ball through them
    EXPECT_EQ(rows[1]["portals"], 0);

    const auto faulty = test::run_rebound({"playtest", "--data", assets, "no/such.json"}, dir.path());
    EXPECT_NE(faulty.status, 0);
}

TEST(Playtest, AnIdlePlayerNeverScoresAndTheOpponentsFirstGoalIsTimed) {
    test::TempDir dir;
    const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";
    const auto run = test::run_rebound(
        {"playtest", "--data", assets, "levels/level_04.json", "--seeds", "4", "--idle", "--json"},
        dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = nlohmann::json::parse(run.out);
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row["matches"], 4) << row.dump();
    // The player's side started the match and did nothing else (here the throws the hold bar forces never
    // score, as they can where nothing stands between them and the opponent's goal).
    EXPECT_EQ(row["playerGoals"], 0);
    EXPECT_GT(row["enemyOpenings"].get<int>(), 0);
    EXPECT_LE(row["enemyOpenings"].get<int>(), 4);
    EXPECT_GT(row["meanEnemyOpening"].get<double>(), 3.0); // after some play: the countdown is not counted
    EXPECT_LE(row["slowestEnemyOpening"].get<double>(), 60.0);
}

// --first-seed plays seeds S to S + N - 1: seed 3 alone is what seeds 1 to 3 played beyond seeds 1 and 2,
// and not what seed 1 plays.
TEST(Playtest, FirstSeedStartsTheSeedsThere) {
    test::TempDir dir;
    const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";
    const auto seconds = [&](std::vector<std::string> more) {
        std::vector<std::string> args{"playtest", "--data", assets, "levels/level_08.json", "--json"};
        args.insert(args.end(), more.begin(), more.end());
        const auto run = test::run_rebound(args, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out).at(0)["secondsPlayed"].get<double>();
    };
    const double third = seconds({"--first-seed", "3", "--seeds", "1"});
    EXPECT_NEAR(third, seconds({"--seeds", "3"}) - seconds({"--seeds", "2"}), 1e-6);
    EXPECT_NE(third, seconds({"--seeds", "1"}));
}
