// The rules of a level template, checked at load: each fault or piece of advice is one line naming the
// object (or the file, for what is missing); faults refuse the template, advice leaves it playable; every
// shipped template holds neither.

#include "game/levels/LevelRules.hpp"

#include "game/RegisterGame.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/Assets.hpp"
#include "platform/data/FileRules.hpp"
#include "platform/graphics/Builtins.hpp"
#include "platform/physics/RegisterPhysics.hpp"
#include "support/TempAssets.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Built from the source folder given at compile time, so the tests find the assets from any
// working directory.
const fs::path shipped = fs::path(REBOUND_SOURCE_DIR) / "assets";

// Binary mode copies the bytes unchanged. A file that cannot be opened gives an empty string,
// which json::parse then refuses with an exception.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An assets folder with the shipped project and effects, the rules of the game, and a template to break.
class LevelRulesTest : public ::testing::Test {
protected:
    // Registers the components, methods and rules that lines_of hands to the assets, then copies
    // what a template leans on. No level is copied, since lines_of writes the one under test.
    LevelRulesTest() {
        engine::register_builtin_components(m_components);
        engine::register_physics_components(m_components);
        register_game_components(m_components, m_methods);
        register_level_rules(m_rules);
        m_files.write("project.json", read(shipped / "project.json"));
        m_files.write("fx/hit.json", read(shipped / "fx/hit.json"));
        // Rigs are copied whole because the levels place instances of them by path, such as
        // rigs/arena.json, and a change is made on the instance, not in the rig file.
        for (const auto& rig : fs::directory_iterator(shipped / "rigs"))
            m_files.write("rigs/" + rig.path().filename().string(), read(rig.path()));
    }

    // The faults and warnings of `level` saved as levels/test.json, one line each; `loaded` says whether
    // the template loaded.
    std::vector<std::string> lines_of(const json& level, bool& loaded) {
        // Each call overwrites the same file and builds new Assets and a new error list, so no
        // template or line of an earlier case carries over.
        m_files.write("levels/test.json", level.dump(1));
        engine::Assets assets(m_files.root(), m_components, m_methods, m_rules);
        engine::DataErrors errors;
        // The project loads into the same error list as the template, so a complaint about
        // project.json would also turn up among the lines compared.
        EXPECT_TRUE(assets.load_project(errors));
        loaded = assets.load_template("levels/test.json", errors) != nullptr;
        std::vector<std::string> lines;
        // Cuts the file name and the ": " after it: for levels/test.json that is 16 + 2
        // characters, leaving a line that starts with the object's path.
        for (const engine::DataError& error : errors)
            lines.push_back(error.to_string().substr(error.file.size() + 2));
        return lines;
    }

    // Parsed from disk on each call, so a case may change its level freely without touching the
    // next one's.
    static json shipped_level(const char* name) { return json::parse(read(shipped / "levels" / name)); }

private:
    engine::ComponentRegistry m_components;
    engine::MethodRegistry m_methods;
    engine::FileRules m_rules;
    test::TempAssets m_files;
};

// Returns a reference into `level`, so writing to the result changes the level itself. Only the
// root list is searched, and the first match wins; parts inside a rig are reached through
// override_of. A missing name throws, so a case cannot run on a template it failed to change.
json& object(json& level, const std::string& name) {
    for (json& object : level["objects"])
        if (object["name"] == name)
            return object;
    throw std::runtime_error("no object " + name);
}

void remove(json& level, const std::string& name) {
    json& objects = level["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if ((*it)["name"] == name) {
            // Erasing invalidates the iterator, hence the return right after it. The objects
            // behind move down by one, which would shift the numbers in their expected paths.
            objects.erase(it);
            return;
        }
    throw std::runtime_error("no object " + name);
}

// A change to a part of a rig, through the instance's overrides.
json& override_of(json& level, const std::string& instance, const std::string& name) {
    // Only the instance has to exist: operator[] adds a missing "overrides" or part entry, so a
    // misspelt part makes a new override instead of throwing as object does. A null for a
    // component takes it off the part, as the cases without a Rigidbody or a floor collider do.
    return object(level, instance)["overrides"][name];
}

// One case: a shipped template that holds no advice of its own, one change, and the full list of
// lines expected from it. As the start is without lines, each line found comes from the change.
struct Broken {
    const char* what;
    const char* level; // the shipped template it starts from
    std::function<void(json&)> change;
    // Compared as a whole and in order, so an extra line fails a case as much as a missing one.
    std::vector<std::string> lines; // after "FILE: ", one per fault or warning
    bool loads;                     // warnings alone: the template still loads
};

} // namespace

TEST_F(LevelRulesTest, EachFaultAndWarningIsOneLineNamingItsObject) {
    // The number after /objects/ is the object's place in the level's list, and after a rig's file
    // name its place in that rig. Reordering a shipped template or rig therefore changes the
    // expected text here. A line starting with "/:" is about the whole level.
    const Broken cases[] = {
        // Faults: what the game cannot play.
        {"no player",
         "level_14.json",
         [](json& l) { remove(l, "Player"); },
         {"/: no player: a level needs one object with PlayerController"},
         false},
        {"no goal of a side",
         "level_14.json",
         [](json& l) { override_of(l, "Arena", "EnemyGoal")["tag"] = "Untagged"; },
         {"/: no goal tagged \"EnemyGoal\": the player could never score"},
         false},
        {"a goal that is no trigger",
         "level_14.json",
         [](json& l) { override_of(l, "Arena", "EnemyGoal")["BoxCollider"]["isTrigger"] = false; },
         {"/objects/0 (Arena): rigs/arena.json: /objects/11 (EnemyGoal): the \"EnemyGoal\" goal needs a "
          "trigger "
          "collider"},
         false},
        {"two balls",
         "level_14.json",
         [](json& l) {
             // A full copy of the ball's instance, renamed so that the rule on two objects of one
             // name does not add a line. The first ball is at 8, the last place, so the copy lands
             // at 9.
             json second = object(l, "Ball");
             second["name"] = "SecondBall";
             second["overrides"]["Ball"]["name"] = "Ball2";
             l["objects"].push_back(second);
         },
         {"/objects/9 (SecondBall): rigs/ball.json: /objects/0 (Ball): a second ball (Ball): a level has "
          "exactly "
          "one"},
         false},
        {"a ball without a body",
         "level_14.json",
         [](json& l) { override_of(l, "Ball", "Ball")["Rigidbody"] = nullptr; },
         {"/objects/8 (Ball): rigs/ball.json: /objects/0 (Ball): the ball needs a Rigidbody and a collider"},
         false},

        // Warnings: it plays, likely not as meant.
        {"an object beyond the arena",
         "level_14.json",
         [](json& l) {
             // Only z is out: the pitch ends at 16 and the rim adds 2, so 40 lies past the limit
             // of 18 while x = -3 is well within 10.
             object(l, "Block02")["position"] = {-3, 1, 40};
         },
         {"/objects/4 (Block02): warning: stands at (-3, 1, 40), beyond the arena (the pitch and a rim of "
          "2): x "
          "-10..10, z -18..18, y -2..10"},
         true},
        {"a portal linked to itself",
         "level_14.json",
         [](json& l) { object(l, "PortalEnemy")["components"]["Portal"]["port"] = "PortalEnemy"; },
         {"/objects/2 (PortalEnemy): warning: the portal links to itself: a ball entering it goes on "
          "through; set "
          "\"port\" to its partner"},
         true},
        {"an obstacle leaving the pitch",
         "level_15.json",
         [](json& l) {
             // The start is on the pitch and only the far end is off it: from x = -5 a slide of 20
             // reaches 15, past the edge at 8. The rule has to look at the whole way, not at the
             // starting place alone.
             object(l, "Slider01")["components"]["Moving"]["moveSide"] = {20, 0};
         },
         {"/objects/1 (Slider01): warning: the obstacle slides from (-5, 1, -5) to (15, 1, -5), off the "
          "pitch (x "
          "-8..8, z -16..16)"},
         true},
        {"a layer the ball's look-ahead misses",
         "level_06.json",
         [](json& l) {
             // The mask names every layer it keeps, so leaving out "Helper" is the break. The
             // three helpers share one line, which names the first and counts the other 2: one
             // line per missing layer, not per object.
             override_of(l, "Ball", "Ball")["Ball"]["collisionMask"] = {"Block", "Wall", "Bomb"};
         },
         {"/objects/7 (Ball): rigs/ball.json: /objects/0 (Ball): warning: the ball's collisionMask leaves "
          "out "
          "layer \"Helper\" of \"Helper01\" and 2 more: the ball would fly through; add the layer to the "
          "mask"},
         true},
        {"an open side",
         "level_14.json",
         [](json& l) { override_of(l, "Arena", "WallRight")["active"] = false; },
         {"/: warning: the pitch's right side (x = 8) is open at (8, 1.5, -15.5): the ball leaves the pitch "
          "there "
          "unless a wall (tag \"Wall\", a box collider) stands within 2 of the edge"},
         true},
        {"a slot narrower than the ball",
         "level_01.json",
         [](json& l) {
             // Opens a slot from x = 8 to 8.3, whose middle is the 8.15 in the lines. It is too
             // narrow for a ball 0.7 wide, yet the wall still stands within 2 of the edge, so the
             // open-side warning stays away. The wall runs past both corner walls, hence two
             // lines.
             override_of(l, "Arena", "WallRight")["position"] = {8.55, 1.25, 0};
         },
         {"/objects/0 (Arena): rigs/arena.json: /objects/5 (WallEndPlayerRight): warning: leaves a slot 0.3 "
          "wide at "
          "(8.15, 1.5, -16.2) beside \"WallRight\", narrower than the ball (0.7): its look-ahead passes the "
          "slot "
          "and the ball sticks in it; close the walls or part them wider",
          "/objects/0 (Arena): rigs/arena.json: /objects/7 (WallEndEnemyRight): warning: leaves a slot 0.3 "
          "wide at "
          "(8.15, 1.5, 15.5) beside \"WallRight\", narrower than the ball (0.7): its look-ahead passes the "
          "slot "
          "and the ball sticks in it; close the walls or part them wider"},
         true},
        {"a ball at speed 0",
         "level_01.json",
         [](json& l) { override_of(l, "Ball", "Ball")["Ball"]["speed"] = 0; },
         {"/objects/6 (Ball): rigs/ball.json: /objects/0 (Ball): warning: the ball's speed is 0: it never "
          "flies off a "
          "throw; the shipped ball flies at 14"},
         true},
        {"the ball off its layer",
         "level_01.json",
         [](json& l) { override_of(l, "Ball", "Ball")["layer"] = "Default"; },
         {"/objects/6 (Ball): rigs/ball.json: /objects/0 (Ball): warning: the ball is on layer \"Default\": "
          "on "
          "\"Ignore Raycast\" the finger's ray passes it, as it passes the characters"},
         true},
        {"the ball starting in a goal",
         "level_01.json",
         [](json& l) {
             // Still on the pitch, which ends at z = 16, but within the goal's trigger. Only the
             // starting place is wrong, so this is a warning and the template loads.
             override_of(l, "Ball", "Ball")["position"] = {0, 1, 15.6};
         },
         {"/objects/6 (Ball): rigs/ball.json: /objects/0 (Ball): warning: the ball starts inside the goal "
          "\"EnemyGoal\": the match would open with a goal"},
         true},
        {"no floor under the characters",
         "level_01.json",
         [](json& l) { override_of(l, "Arena", "Pitch")["BoxCollider"] = nullptr; },
         {"/objects/4 (Player): rigs/player.json: /objects/0 (Player): warning: no floor under (0, 1, -10): "
          "a solid "
          "collider there, on a layer the finger's ray meets (not \"Ignore Raycast\"), carries the character "
          "and "
          "the player's aim",
          "/objects/5 (Enemy): rigs/enemy.json: /objects/0 (Enemy): warning: no floor under (0, 1, 10): a "
          "solid "
          "collider there, on a layer the finger's ray meets (not \"Ignore Raycast\"), carries the character "
          "and "
          "the player's aim"},
         true},
        {"a helper on the centre line",
         "level_06.json",
         [](json& l) { object(l, "Helper01")["position"][2] = 0; },
         {"/objects/2 (Helper01): warning: the helper starts on the centre line (z = 0), which picks no "
          "side: "
          "below 0 it plays for the player, above 0 for the opponent"},
         true},
        {"the aim marker under the character",
         "level_01.json",
         [](json& l) { override_of(l, "Player", "Player")["PlayerController"]["point"] = "Player/Smoke"; },
         {"/objects/4 (Player): rigs/player.json: /objects/0 (Player): warning: the aim marker \"Smoke\" is "
          "under "
          "the character, which turns to face it and carries it away from the aim: make it an object of the "
          "template's root"},
         true},
        {"a bomb that is no trigger",
         "level_08.json",
         [](json& l) { object(l, "Bomb01")["components"]["SphereCollider"]["isTrigger"] = false; },
         {"/objects/3 (Bomb01): warning: the bomb's collider is not a trigger: the ball rebounds off it "
          "instead of "
          "setting it off"},
         true},
        {"two objects of one name",
         "level_01.json",
         [](json& l) {
             // A copy by value: moving it leaves the first block where it stood. Its name is kept
             // on purpose, and the line falls on this later one, at the end of the list.
             json copy = object(l, "Block01");
             copy["position"] = {0, 1, -5};
             l["objects"].push_back(copy);
         },
         {"/objects/7 (Block01): warning: a second object named \"Block01\" beside the first: references by "
          "name "
          "reach only the first; give each its own name"},
         true},
        {"a scale of 0",
         "level_01.json",
         [](json& l) {
             // One bad axis is enough: x and z stay above 0 and the line still gives the whole
             // scale.
             object(l, "Block01")["scale"] = {2, 0, 0.6};
         },
         {"/objects/1 (Block01): warning: has a scale of (2, 0, 0.6): keep each axis above 0 (0 flattens it "
          "to "
          "nothing, below 0 turns it inside out) and at most 1000"},
         true},
    };
    // A case fails on its own without stopping the others, as the checks are EXPECTs; the trace
    // tells which one it was.
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        json level = shipped_level(c.level);
        c.change(level);
        bool loaded = false;
        // Has to come before the check of `loaded`, which lines_of fills in through its reference.
        EXPECT_EQ(lines_of(level, loaded), c.lines);
        // A fault must leave no template at all, while a warning must not stop the load; the lines
        // alone would not show the difference.
        EXPECT_EQ(loaded, c.loads);
    }
}

// The other half of the rules: they must keep quiet on good levels, both the shipped ones and one
// whose pitch has another size.
TEST_F(LevelRulesTest, TheShippedTemplatesAndAnArenaOf18By40HoldNoAdvice) {
    for (const char* folder : {"levels", "tutorial"})
        for (const auto& file : fs::directory_iterator(shipped / folder)) {
            // The trace carries the real path, because each template is checked under the name
            // levels/test.json and lines_of cuts even that off.
            SCOPED_TRACE(file.path().string());
            bool loaded = false;
            EXPECT_EQ(lines_of(json::parse(read(file.path())), loaded), std::vector<std::string>{});
            EXPECT_TRUE(loaded);
        }

    // The pitch is the floor's: a wider, longer one closed by walls that stand at its edges.
    json level = shipped_level("level_01.json");
    // A reference into `level`, so the entries written below become overrides of the arena in the
    // level that is checked at the end.
    json& arena = object(level, "Arena")["overrides"];
    // Puts the edges at x = -9 and 9 and z = -20 and 20; the walls below are placed to match.
    arena["Pitch"]["scale"] = {18, 1, 40};
    // At 9.25 with a width of 0.5 a side wall's inner face is at 9, right on the edge, and its
    // length of 41.4 reaches z = 20.7, past the end walls. The name is compared through
    // std::string because == on two char pointers would compare addresses.
    for (const char* side : {"WallLeft", "WallRight"})
        arena[side] = {{"position", {side == std::string("WallLeft") ? -9.25 : 9.25, 1.25, 0}},
                       {"scale", {0.5, 2.5, 41.4}}};
    // Each end wall is 6 wide around x = 6, so it spans 3 to 9: it meets the side wall without a
    // slot and leaves the goal mouth open from -3 to 3. In depth it spans 19.5 to 20.2, across the
    // edge at 20.
    for (const auto& [name, x, z] :
         {std::tuple{"WallEndPlayerLeft", -6.0, -19.85}, std::tuple{"WallEndPlayerRight", 6.0, -19.85},
          std::tuple{"WallEndEnemyLeft", -6.0, 19.85}, std::tuple{"WallEndEnemyRight", 6.0, 19.85}})
        arena[name] = {{"position", {x, 1.25, z}}, {"scale", {6.0, 2.5, 0.7}}};
    // The backs stand behind the end walls, at the mouth left between them, so that the ends are
    // not open there. Only the positions change; the sizes stay those of the rig.
    arena["GoalBackPlayer"]["position"] = {0, 1.25, -20.45};
    arena["GoalBackEnemy"]["position"] = {0, 1.25, 20.45};
    // The goals move along with the edge, to 0.4 inside it.
    arena["PlayerGoal"]["position"] = {0, 1, -19.6};
    arena["EnemyGoal"]["position"] = {0, 1, 19.6};
    bool loaded = false;
    // No line here shows that the limits come from the Pitch's scale: by those of the shipped
    // pitch, z -18..18, the goals at 19.6 would already stand beyond the arena.
    EXPECT_EQ(lines_of(level, loaded), std::vector<std::string>{});
    EXPECT_TRUE(loaded);
}
