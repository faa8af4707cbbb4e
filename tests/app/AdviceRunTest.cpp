// Advice leaves a template playable: designs the rules warn about (a second goal of a side, an open end
// with a pocket behind a goal, a one-way chain of portals, a pitch with no walls) validate with warnings,
// exit 1 under --strict, and play a minute of autoplay.

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;
// The shipped assets in the source tree, also passed as --data to every run below.
const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

// Parses the file afresh on each call, so a caller can change the result without affecting another
// case. A file that cannot be read makes json::parse throw.
json shipped(const std::string& name) {
    std::ifstream in(assets + "/levels/" + name);
    return json::parse(in);
}

// Returns a reference into `level`, so edits made through it reach the level that is written out.
// Objects without an "instance" key read as "" and are passed over; a missing "overrides" entry is
// created by the lookup.
json& arena_overrides(json& level) {
    for (json& object : level["objects"])
        if (object.value("instance", "") == "rigs/arena.json")
            return object["overrides"];
    // There is no object to refer to when the level does not use the arena rig, so the test is
    // stopped here.
    throw std::runtime_error("no arena");
}

// A box wall described as level data; the empty BoxCollider object adds the component and leaves
// its fields unset.
json wall(const char* name, glm::vec3 at, glm::vec3 size) {
    return {{"name", name},
            {"tag", "Wall"},
            {"layer", "Wall"},
            {"position", {at.x, at.y, at.z}},
            {"scale", {size.x, size.y, size.z}},
            {"components", {{"BoxCollider", json::object()}}}};
}

json portal(const char* name, glm::vec3 at, const char* port) {
    // The second object of level_14.json serves as the template, so it must stay a portal;
    // reordering that level's objects would make this copy something else.
    json p = shipped("level_14.json")["objects"][1];
    p["name"] = name;
    p["position"] = {at.x, at.y, at.z};
    // Portals are linked by object name: `port` names the partner, while `coll` gets the portal's
    // own name.
    p["components"]["Portal"]["port"] = port;
    p["components"]["Portal"]["coll"] = name;
    return p;
}

// One case of the table below: `change` edits a fresh copy of level_01.json, and `name` labels the
// failure trace and names the file written.
struct Design {
    const char* name;
    std::function<void(json&)> change;
    std::vector<std::string> said; // each warning names its rule with these words
};

} // namespace

TEST(Advice, DesignsTheRulesWarnAboutValidateWithWarningsAndPlay) {
    const Design designs[] = {
        {"second_goal",
         [](json& l) {
             // The expected warning quotes both this name and the tag, so they have to change
             // together.
             l["objects"].push_back({{"name", "SecondGoal"},
                                     {"tag", "PlayerGoal"},
                                     {"layer", "Goal"},
                                     {"position", {-6, 1, -12}},
                                     {"scale", {2, 2, 1}},
                                     {"components", {{"BoxCollider", {{"isTrigger", true}}}}}});
         },
         {"(SecondGoal): warning: a second \"PlayerGoal\" goal"}},
        {"pocket",
         [](json& l) {
             // Switching off the goal's back opens the end at z = 16, and three walls close a
             // pocket behind it. With positions as box centres, the side walls span z 15.95 to
             // 19.75 and the back wall fills x -3.5 to 3.5 between them.
             arena_overrides(l)["GoalBackEnemy"]["active"] = false;
             l["objects"].push_back(wall("PocketBack", {0, 1.25f, 19.5f}, {7.0f, 2.5f, 0.5f}));
             l["objects"].push_back(wall("PocketLeft", {-3.75f, 1.25f, 17.85f}, {0.5f, 2.5f, 3.8f}));
             l["objects"].push_back(wall("PocketRight", {3.75f, 1.25f, 17.85f}, {0.5f, 2.5f, 3.8f}));
         },
         {"/: warning: the pitch's opponent's end (z = 16) is open", "(PocketBack): warning: stands at"}},
        {"portal_chain",
         [](json& l) {
             // A leads to B, B to C, and C back to B, so no portal leads back to A.
             l["objects"].push_back(portal("PortalA", {-5, 1, -4}, "PortalB"));
             l["objects"].push_back(portal("PortalB", {5, 1, 6}, "PortalC"));
             l["objects"].push_back(portal("PortalC", {-5, 1, 6}, "PortalB"));
         },
         {"(PortalA): warning: the portal's partner \"PortalB\" links on to \"PortalC\""}},
        {"no_walls",
         [](json& l) {
             // All eight go off together so that both sides and both ends are open, one expected
             // warning for each.
             for (const char* name :
                  {"WallLeft", "WallRight", "WallEndPlayerLeft", "WallEndPlayerRight", "WallEndEnemyLeft",
                   "WallEndEnemyRight", "GoalBackPlayer", "GoalBackEnemy"})
                 arena_overrides(l)[name]["active"] = false;
         },
         {"left side (x = -8) is open", "right side (x = 8) is open", "player's end (z = -16) is open",
          "opponent's end (z = 16) is open"}},
    };
    test::TempDir dir;
    for (const Design& design : designs) {
        SCOPED_TRACE(design.name);
        // Every design starts from the unchanged level, so the edits of one case never reach the
        // next.
        json level = shipped("level_01.json");
        design.change(level);
        const std::string file = dir.file(std::string(design.name) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program reads it.
        std::ofstream(file) << level.dump(1);

        const auto check = test::run_rebound({"validate", "--data", assets, file}, dir.path());
        EXPECT_EQ(check.status, 0) << check.out;
        const auto strict = test::run_rebound({"validate", "--strict", "--data", assets, file}, dir.path());
        EXPECT_EQ(strict.status, 1) << strict.out;
        // The words are sought in both outputs: --strict has to change the exit status and still
        // print the warnings.
        for (const std::string& words : design.said) {
            EXPECT_NE(check.out.find(words), std::string::npos) << check.out;
            EXPECT_NE(strict.out.find(words), std::string::npos) << strict.out;
        }
        // Warnings only: every line but the summary is one.
        std::istringstream lines(check.out);
        std::vector<std::string> all;
        for (std::string line; std::getline(lines, line);)
            all.push_back(line);
        // An assertion that ends the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(all.empty());
        EXPECT_TRUE(all.back().starts_with("1 files ok (")) << all.back();
        // The bound leaves out the summary: four warnings make five lines, and indices 0 to 3 are
        // checked.
        for (std::size_t i = 0; i + 1 < all.size(); ++i)
            EXPECT_NE(all[i].find(": warning: "), std::string::npos) << all[i];

        // A minute of play after the countdown, the bot on the player's side.
        const auto play = test::run_rebound({"--data", assets, "--headless", "--autoplay", "--seed", "3",
                                             "--scene", "game", "--test-level", file, "--frames", "4000"},
                                            dir.path());
        EXPECT_EQ(play.status, 0) << play.err;
        // validate's warnings are looked for in `out`, but those of a played level are expected in
        // `err`.
        EXPECT_NE(play.err.find("warning: "), std::string::npos)
            << play.err; // each warning once, as it loads
    }
}
