// The autoplay bot over ten minutes of play from a fresh store: it gets through the title, the tutorial
// and level after level, goals and wins go both ways, the progress is on disk, and the same seed plays
// the same ten minutes.

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

struct Played {
    test::RunResult run;
    std::string finalDump; // the dump after the last frame, as written
};

Played play_ten_minutes(test::TempDir& dir, const std::string& name) {
    const std::string dump = dir.file(name + ".jsonl");
    Played played;
    played.run = test::run_rebound({"--data", assets, "--headless", "--autoplay", "--frames", "36000",
                                    "--seed", "12", "--save", dir.file(name + ".db"), "--dump", dump},
                                   dir.path() / name);
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);)
        played.finalDump = line;
    return played;
}

int count(const std::string& text, const std::string& what) {
    int found = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++found;
    return found;
}

nlohmann::json prefs_of(const std::string& dumpLine) {
    return nlohmann::json::parse(dumpLine).at("prefs");
}

} // namespace

TEST(AutoplayRun, TenMinutesPlayThroughPartsAndLevelsBothWaysAndSaveTheProgress) {
    test::TempDir dir;
    const Played first = play_ten_minutes(dir, "first");
    ASSERT_EQ(first.run.status, 0) << first.run.err;
    const std::string& report = first.run.out;

    EXPECT_GE(count(report, "goal: player scores"), 5) << report;
    EXPECT_GE(count(report, "goal: opponent scores"), 3) << report;
    EXPECT_GE(count(report, "result: player wins"), 3) << report;
    EXPECT_GE(count(report, "result: opponent wins"), 1) << report;
    for (const char* step :
         {"tutorial", "level 1, part 1", "level 1, part 2", "level 2, part 1", "level 3, part 1"})
        EXPECT_NE(report.find(step), std::string::npos) << step << "\n" << report;

    ASSERT_FALSE(first.finalDump.empty());
    const nlohmann::json progress = prefs_of(first.finalDump);
    EXPECT_EQ(progress.at("tutNum"), 1) << "the tutorial is behind";
    EXPECT_GE(progress.at("lvlNum"), 3);

    // A new process reads the same progress back from the store on disk.
    const std::string later = dir.file("later.jsonl");
    const auto reread = test::run_rebound(
        {"--data", assets, "--headless", "--frames", "1", "--save", dir.file("first.db"), "--dump", later},
        dir.path() / "later");
    ASSERT_EQ(reread.status, 0) << reread.err;
    std::ifstream in(later);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(prefs_of(line), progress);

    // The same seed, the same ten minutes.
    const Played second = play_ten_minutes(dir, "second");
    ASSERT_EQ(second.run.status, 0) << second.run.err;
    EXPECT_EQ(second.finalDump, first.finalDump);
    EXPECT_EQ(second.run.out, first.run.out);
}
