/*
 * Records one headless bot match with the program, parses the recording and checks that seeking
 * through it reaches the same world states as stepping through it frame by frame. The suite's
 * setup makes the recording once and every test opens its own run over that shared replay. States
 * are compared by hash, and goals by the score held in the global GameManager::instance, which is
 * why one run is closed before the next is opened.
 */
#include "app/ReplayRun.hpp"
#include "game/match/GameManager.hpp"
#include "platform/data/Replay.hpp"
#include "platform/data/StateDump.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

// A bot's match of 40 s, recorded once for the suite, and the options its replay plays with.
class ReplaySeek : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new test::TempDir;
        const auto recorded =
            test::run_rebound({"--data", assets, "--scene", "game", "--headless", "--autoplay", "--seed", "7",
                               "--frames", "2400", "--record", dir->file("r.txt")},
                              dir->path());
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        std::ifstream in(dir->file("r.txt"), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        // The first line of the recording is a JSON header. Its own "program" value is handed to
        // the parser, so the test needs no copy of that value.
        const std::string program = nlohmann::json::parse(text.substr(0, text.find('\n')))["program"];
        auto parsed = engine::Replay::parse(text, program, error);
        ASSERT_TRUE(parsed) << error;
        replay = new engine::Replay(std::move(*parsed));
    }
    static void TearDownTestSuite() {
        delete replay;
        delete dir;
    }

    // Scene, seed, size, stored prefs and frame count all come from the replay, so the run starts
    // under the recorded conditions.
    static std::unique_ptr<ReplayRun> open() {
        Options options;
        options.headless = true;
        options.data = assets;
        options.scene = replay->scene;
        options.seed = replay->seed;
        options.size = replay->size;
        options.prefs.assign(replay->store.begin(), replay->store.end());
        options.frames = replay->frames;
        return ReplayRun::open(options, *replay);
    }

    static std::uint64_t state_hash(ReplayRun& run) {
        return engine::hash_state(engine::StateDump(run.session().project()).state(run.session().world()));
    }

    static inline test::TempDir* dir = nullptr;
    static inline engine::Replay* replay = nullptr;
};

TEST_F(ReplaySeek, ASeekLandsOnTheStateOfPlayingThrough) {
    auto straight = open();
    ASSERT_TRUE(straight);
    std::vector<std::uint64_t> played; // the hash after frames 700, 701, 1500
    while (straight->frame() < 1500) {
        straight->step();
        // Pushed in frame order: played[0] is frame 700, played[1] is 701 and played[2] is 1500.
        // Frame 701 is kept to check a single step after the seek back.
        if (straight->frame() == 700 || straight->frame() == 701 || straight->frame() == 1500)
            played.push_back(state_hash(*straight));
    }
    // The recording's own checkpoint agrees with playing through.
    for (const auto& [frame, hash] : replay->checkpoints) {
        if (frame == 1500) {
            EXPECT_EQ(hash, played[2]);
        }
    }
    straight.reset(); // one match controller at a time

    auto seeking = open();
    ASSERT_TRUE(seeking->seek(1500));
    EXPECT_EQ(seeking->frame(), 1500);
    EXPECT_EQ(state_hash(*seeking), played[2]) << "forward from the start";
    // Read after the first forward seek, so the later checks count only new restarts: 1500 to 700
    // adds one, 701 to 1500 adds none.
    const std::uint64_t starts = seeking->starts();
    ASSERT_TRUE(seeking->seek(700));
    EXPECT_EQ(seeking->starts(), starts + 1) << "back means from the start again";
    EXPECT_EQ(state_hash(*seeking), played[0]) << "back";
    seeking->step();
    EXPECT_EQ(state_hash(*seeking), played[1]) << "and on from there";
    ASSERT_TRUE(seeking->seek(1500));
    EXPECT_EQ(seeking->starts(), starts + 1) << "forward plays on";
    EXPECT_EQ(state_hash(*seeking), played[2]);
}

TEST_F(ReplaySeek, TheNextGoalIsTheFrameItScoredAndSeekingLandsJustAfter) {
    auto run = open();
    ASSERT_TRUE(run);
    const auto goal = run->goal_after(0);
    ASSERT_TRUE(goal) << "the bot scores in 40 s";
    // The total of both scores is read on either side of the goal frame, so it must grow by
    // exactly one whichever side scored.
    run->seek(*goal - 1);
    const int before = GameManager::instance->scorePlayer + GameManager::instance->scoreEnemy;
    run->seek(*goal + 1);
    EXPECT_EQ(run->frame(), *goal + 1);
    EXPECT_EQ(GameManager::instance->scorePlayer + GameManager::instance->scoreEnemy, before + 1);
    // Asked at a goal's own frame, goal_after must give the following goal, or nothing if there
    // was only one.
    EXPECT_EQ(run->goal_after(*goal),
              run->goal_frames().size() > 1 ? std::optional(run->goal_frames()[1]) : std::nullopt);
}

TEST_F(ReplaySeek, PlayedToTheEndTheRunChecksExact) {
    auto run = open();
    // A target 100 frames past the end must still succeed and leave the run at its end.
    ASSERT_TRUE(run->seek(run->last_frame() + 100));
    EXPECT_TRUE(run->at_end());
    bool exact = false;
    const std::string verdict = run->session().player()->verdict(run->session().world(), exact);
    EXPECT_TRUE(exact) << verdict;
}

} // namespace
