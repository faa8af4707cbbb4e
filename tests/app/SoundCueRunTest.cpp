// The cues a headless match plays, read from its dumps' "sounds" lists.

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

// Each cue with the frame of the dump that lists it (the cues since the previous dump).
std::vector<std::pair<std::int64_t, std::string>> cues_of(const std::string& dump_file) {
    std::vector<std::pair<std::int64_t, std::string>> cues;
    std::ifstream in(dump_file);
    for (std::string line; std::getline(in, line);) {
        const auto dump = nlohmann::json::parse(line);
        for (const auto& cue : dump.at("sounds"))
            cues.emplace_back(dump.at("frame").get<std::int64_t>(), cue.get<std::string>());
    }
    return cues;
}

std::vector<std::int64_t> frames_of(const std::vector<std::pair<std::int64_t, std::string>>& cues,
                                    const std::string& name) {
    std::vector<std::int64_t> frames;
    for (const auto& [frame, cue] : cues)
        if (cue == name)
            frames.push_back(frame);
    return frames;
}

std::size_t count_lines(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// The countdown ticks once per number the banner shows (every 2/3 s) and then says go, 2 s after the
// start control; its press is a button cue of the same frame.
TEST(SoundCueRun, TheCountdownTicksThreeTimesThenGoes) {
    test::TempDir dir;
    std::ofstream(dir.file("start.jsonl")) << "{\"frame\": 10, \"click\": \"StartButton\"}\n";
    std::string every_frame;
    for (int frame = 1; frame <= 140; ++frame)
        every_frame.append(frame > 1 ? "," : "").append(std::to_string(frame));
    const auto run =
        test::run_rebound({"--data", assets, "--headless", "--scene", "game", "--pref", "tutNum=1", "--seed",
                           "3", "--frames", "140", "--input", dir.file("start.jsonl"), "--dump",
                           dir.file("dump.jsonl"), "--dump-at", every_frame},
                          dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto cues = cues_of(dir.file("dump.jsonl"));
    EXPECT_EQ(frames_of(cues, "button"), (std::vector<std::int64_t>{10}));
    EXPECT_EQ(frames_of(cues, "countdown"), (std::vector<std::int64_t>{10, 50, 90}));
    EXPECT_EQ(frames_of(cues, "go"), (std::vector<std::int64_t>{130}));
    EXPECT_EQ(frames_of(cues, "throw"), (std::vector<std::int64_t>{})) << "nothing is thrown before the go";
}

// A whole match played by the bot: a goal cue for each goal the match report prints, for the right
// side; throws and rebounds along the way; one end-of-match cue.
TEST(SoundCueRun, AWholeMatchSoundsItsGoalsThrowsReboundsAndItsEnd) {
    test::TempDir dir;
    const auto run = test::run_rebound({"--data", assets, "--headless", "--scene", "game", "--autoplay",
                                        "--pref", "tutNum=1", "--seed", "3", "--frames", "3700", "--dump",
                                        dir.file("dump.jsonl"), "--dump-every", "60"},
                                       dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto cues = cues_of(dir.file("dump.jsonl"));
    const std::size_t player_goals = count_lines(run.out, "goal: player scores");
    const std::size_t opponent_goals = count_lines(run.out, "goal: opponent scores");
    ASSERT_GT(player_goals + opponent_goals, 0u) << run.out;
    EXPECT_EQ(frames_of(cues, "goalFor").size(), player_goals) << run.out;
    EXPECT_EQ(frames_of(cues, "goalAgainst").size(), opponent_goals) << run.out;
    EXPECT_FALSE(frames_of(cues, "throw").empty());
    EXPECT_FALSE(frames_of(cues, "rebound").empty() && frames_of(cues, "block").empty() &&
                 frames_of(cues, "helper").empty());
    const std::size_t ends = frames_of(cues, "win").size() + frames_of(cues, "lose").size() +
                             frames_of(cues, "levelCompleted").size();
    EXPECT_GE(ends, 1u) << run.out;
}
