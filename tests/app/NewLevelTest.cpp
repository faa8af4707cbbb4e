// rebound new-level as a designer starts a level: it validates strict, plays, joins the list when asked,
// and never overwrites a level.

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Reads game.json afresh on each call, so a call before a command and one after it show what
// changed on disk. The first object with a LevelManager gives the list in file order; with none
// the list is empty.
std::vector<std::string> listed_levels(const fs::path& assets) {
    std::ifstream in(assets / "scenes" / "game.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        if (object.contains("components") && object["components"].contains("LevelManager"))
            return object["components"]["LevelManager"]["levels"].get<std::vector<std::string>>();
    return {};
}

} // namespace

TEST(NewLevel, WritesALevelThatValidatesStrictPlaysAndJoinsTheList) {
    test::TempDir dir;
    const fs::path assets = dir.path() / "assets";
    // The command writes new levels and edits the game scene's list, so it works on a copy of the
    // assets and leaves the source tree alone.
    fs::copy(std::string(REBOUND_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    const std::vector<std::string> before = listed_levels(assets);

    const auto made = test::run_rebound({"new-level", "mine", "--list"}, dir.path());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("wrote assets/levels/mine.json"), std::string::npos) << made.out;
    // The expected list is the old one plus one entry at its end, which also catches a reordered,
    // dropped or doubled entry.
    std::vector<std::string> after = before;
    after.push_back("levels/mine.json");
    EXPECT_EQ(listed_levels(assets), after);

    const auto strict = test::run_rebound({"validate", "--strict", "levels/mine.json"}, dir.path());
    EXPECT_EQ(strict.status, 0) << strict.out;
    const auto all = test::run_rebound({"validate", "--strict"}, dir.path());
    EXPECT_EQ(all.status, 0) << all.out; // the game scene with its longer list too
    const auto play = test::run_rebound({"--headless", "--autoplay", "--scene", "game", "--test-level",
                                         "levels/mine.json", "--frames", "1200"},
                                        dir.path());
    EXPECT_EQ(play.status, 0) << play.err;

    // Again: refused, the level left as it was.
    const auto again = test::run_rebound({"new-level", "mine", "--from", "levels/level_14.json"}, dir.path());
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos) << again.err;

    const auto copy =
        test::run_rebound({"new-level", "portals", "--from", "levels/level_14.json"}, dir.path());
    ASSERT_EQ(copy.status, 0) << copy.err;
    std::ifstream in(assets / "levels" / "portals.json");
    // A copy takes the new level's name and not the name of the level it came from.
    EXPECT_EQ(nlohmann::json::parse(in)["name"], "portals");
    EXPECT_EQ(test::run_rebound({"validate", "--strict", "levels/portals.json"}, dir.path()).status, 0);
    EXPECT_EQ(listed_levels(assets), after); // not asked to list it

    // A name that climbs out of the levels folder is turned down too, with status 2 where the
    // existing level gave 1.
    EXPECT_EQ(test::run_rebound({"new-level", "../out"}, dir.path()).status, 2);
}
