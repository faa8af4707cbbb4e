/*
 * Checks how match replays are kept in a folder, first through ReplayRing alone and then through
 * whole runs of the program with --replays. The tests of the class store short plain texts, since
 * add() takes any text, and look at the result through list(), newest() and the files themselves.
 * The run tests let a bot play, then read what was kept or compare the game's dumps. list() goes
 * from the oldest to the newest, so front() is the next to be dropped. Every test works in a
 * temporary folder of its own.
 */
#include "app/ReplayRing.hpp"

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

// A file that cannot be opened reads as an empty string rather than as an error.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaves out the folder, whose path belongs to the temporary directory.
std::vector<std::string> names(const std::vector<fs::path>& paths) {
    std::vector<std::string> out;
    for (const fs::path& path : paths)
        out.push_back(path.filename().string());
    return out;
}

TEST(ReplayRing, KeepsTheNewestTenEachUnderTheNameItWasGiven) {
    test::TempDir dir;
    const ReplayRing ring(dir.path() / "replays");
    std::string error;
    // Twelve matches go into a ring of ten, so 1 and 2 are dropped and 3 to 12 stay.
    for (int match = 1; match <= 12; ++match) {
        ASSERT_TRUE(ring.add("match " + std::to_string(match), error)) << error;
        // Notes the name match 4 gets while it is the newest. The read further down shows that the
        // same name still holds it after two older files are gone, so files are not renumbered.
        if (match == 4) {
            EXPECT_EQ(names(ring.list()).back(), "match-000004.replay");
        }
    }
    const auto kept = ring.list();
    ASSERT_EQ(kept.size(), ReplayRing::kept);
    EXPECT_EQ(kept.front().filename(), "match-000003.replay");
    EXPECT_EQ(read(kept.front()), "match 3");
    EXPECT_EQ(read(dir.path() / "replays" / "match-000004.replay"), "match 4") << "the name still holds it";
    EXPECT_EQ(ring.newest()->filename(), "match-000012.replay");
    EXPECT_EQ(read(*ring.newest()), "match 12");
    for (const auto& entry : fs::directory_iterator(dir.path() / "replays")) {
        EXPECT_EQ(entry.path().extension(), ".replay") << "no partial file is left: " << entry.path();
    }
}

TEST(ReplayRing, WhatElseIsInTheFolderIsLeftAloneAndNumberingGoesOnPastIt) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "replays";
    // It has the right name but is no file, so list() must skip it and add() must not replace it.
    fs::create_directories(folder / "match-000030.replay"); // a folder where a replay would be
    std::ofstream(folder / "notes.txt") << "mine";
    std::ofstream(folder / "match-x.replay") << "not one of ours";
    std::ofstream(folder / "match-000007.replay") << "damaged \x01\x02";
    const ReplayRing ring(folder);
    // Listed in spite of its junk content: the name and being a file are enough.
    EXPECT_EQ(names(ring.list()), (std::vector<std::string>{"match-000007.replay"}));
    std::string error;
    ASSERT_TRUE(ring.add("next", error)) << error;
    // The number follows the highest name in the folder, the directory's 30, and not the highest
    // replay listed, which would give 8.
    EXPECT_EQ(ring.newest()->filename(), "match-000031.replay");
    EXPECT_TRUE(fs::is_directory(folder / "match-000030.replay"));
    EXPECT_EQ(read(folder / "notes.txt"), "mine");
    EXPECT_EQ(read(folder / "match-x.replay"), "not one of ours");
}

TEST(ReplayRing, AFolderThatCannotBeMadeIsSaidInOneLine) {
    test::TempDir dir;
    // A file under the folder's name makes creating the folder fail whatever rights the test runs
    // with.
    std::ofstream(dir.file("replays")) << "a file in the folder's place";
    const ReplayRing ring(dir.path() / "replays");
    std::string error;
    EXPECT_FALSE(ring.add("a match", error));
    EXPECT_NE(error.find("replays"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // With no folder to look in, newest() gives an empty result.
    EXPECT_FALSE(ring.newest());
}

// A bot's run of two matches keeps a replay of each, watched from its countdown to its result, and each
// plays back exact.
TEST(ReplayRing, ARunKeepsEachMatchAsAReplayThatPlaysBackExact) {
    test::TempDir dir;
    const auto run = test::run_rebound({"--data", assets, "--scene", "game", "--headless", "--autoplay",
                                        "--seed", "7", "--frames", "3000", "--replays", dir.file("ring")},
                                       dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto kept = ReplayRing(dir.path() / "ring").list();
    ASSERT_EQ(kept.size(), 2u) << run.out;
    for (const fs::path& replay : kept) {
        const std::string text = read(replay);
        // The search includes the line break so that it matches only at the start of a line, and
        // the `+ 1` then steps over it to the brace.
        const auto end = nlohmann::json::parse(text.substr(text.rfind("\n{\"end\"") + 1));
        const auto report = end["report"].get<std::vector<std::string>>();
        EXPECT_NE(report.back().find("  result: "), std::string::npos) << "it ends at the result";
        // Ties the two parts of the end line together: if "from" is 120, the report must hold
        // exactly `frame 120  countdown`, with two spaces.
        const std::string countdown = "frame " + std::to_string(end["from"].get<int>()) + "  countdown";
        EXPECT_NE(std::find(report.begin(), report.end(), countdown), report.end())
            << "watched from the countdown";
        const auto played =
            test::run_rebound({"replay", replay.string(), "--headless", "--data", assets}, dir.path());
        EXPECT_EQ(played.status, 0) << played.out << played.err;
    }
}

TEST(ReplayRing, ARingThatCannotBeKeptDoesNotStopPlay) {
    test::TempDir dir;
    std::ofstream(dir.file("ring")) << "a file in the folder's place";
    // Shared by both runs, so that they differ only in the ring and in the name of the dump.
    const std::vector<std::string> args = {"--data",     assets,   "--scene", "game",     "--headless",
                                           "--autoplay", "--seed", "7",       "--frames", "3000"};
    auto with_ring = args;
    with_ring.insert(with_ring.end(), {"--replays", dir.file("ring"), "--dump", dir.file("with.jsonl")});
    auto without = args;
    without.insert(without.end(), {"--dump", dir.file("without.jsonl")});
    const auto kept = test::run_rebound(with_ring, dir.path());
    EXPECT_EQ(kept.status, 0);
    // Compares the whole error output, so a second message for the second match would fail here.
    EXPECT_EQ(kept.err, "rebound: the match's replay is not kept: " + dir.file("ring") +
                            ": cannot make the replays' folder\n")
        << "once for both matches";
    ASSERT_EQ(test::run_rebound(without, dir.path()).status, 0);
    // Equal dumps show that failing to store a replay has no effect on the game itself.
    EXPECT_EQ(read(dir.file("with.jsonl")), read(dir.file("without.jsonl")));
}

} // namespace
