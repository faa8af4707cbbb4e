// The rules a level template must keep, checked at load: each broken template gets one fault naming the
// object (or the file, for what is missing), and every shipped template passes.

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

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path shipped = fs::path(REBOUND_SOURCE_DIR) / "assets";

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An assets folder with the shipped project and effects, the rules of the game, and a template to break.
class LevelRulesTest : public ::testing::Test {
protected:
    LevelRulesTest() {
        engine::register_builtin_components(m_components);
        engine::register_physics_components(m_components);
        register_game_components(m_components, m_methods);
        register_level_rules(m_rules);
        m_files.write("project.json", read(shipped / "project.json"));
        m_files.write("fx/hit.json", read(shipped / "fx/hit.json"));
        for (const auto& rig : fs::directory_iterator(shipped / "rigs"))
            m_files.write("rigs/" + rig.path().filename().string(), read(rig.path()));
    }

    // The faults of `level` saved as levels/test.json, one line each.
    std::vector<std::string> faults_of(const json& level) {
        m_files.write("levels/test.json", level.dump(1));
        engine::Assets assets(m_files.root(), m_components, m_methods, m_rules);
        engine::DataErrors errors;
        EXPECT_TRUE(assets.load_project(errors));
        assets.load_template("levels/test.json", errors);
        std::vector<std::string> lines;
        for (const engine::DataError& error : errors)
            lines.push_back(error.to_string().substr(error.file.size() + 2));
        return lines;
    }

    static json shipped_level(const char* name) { return json::parse(read(shipped / "levels" / name)); }

private:
    engine::ComponentRegistry m_components;
    engine::MethodRegistry m_methods;
    engine::FileRules m_rules;
    test::TempAssets m_files;
};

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
            objects.erase(it);
            return;
        }
    throw std::runtime_error("no object " + name);
}

struct Broken {
    const char* what;
    const char* level; // the shipped template it starts from
    std::function<void(json&)> change;
    std::string fault; // after "FILE: "
};

} // namespace

TEST_F(LevelRulesTest, EachBrokenRuleIsOneFaultNamingItsObject) {
    const Broken cases[] = {
        {"no player", "level_14.json", [](json& l) { remove(l, "Player"); },
         "/: no player: a level needs one object with PlayerController"},
        {"no goal", "level_14.json",
         [](json& l) { object(l, "Arena")["overrides"]["EnemyGoal"]["tag"] = "Untagged"; },
         "/: no goal tagged \"EnemyGoal\": the player could never score"},
        {"two balls", "level_14.json",
         [](json& l) {
             json second = object(l, "Ball");
             second["name"] = "SecondBall";
             l["objects"].push_back(second);
         },
         "/objects/9 (SecondBall): rigs/ball.json: /objects/0 (Ball): a second ball (Ball): a level has "
         "exactly "
         "one"},
        {"an object outside the arena", "level_14.json",
         [](json& l) {
             object(l, "Block02")["position"] = {-3, 1, 40};
         },
         "/objects/4 (Block02): stands at (-3, 1, 40), outside the arena: keep it within x -10..10, z "
         "-17.5..17.5, y -2..10"},
        {"an unlinked portal", "level_14.json",
         [](json& l) { object(l, "PortalEnemy")["components"]["Portal"]["port"] = "PortalEnemy"; },
         "/objects/2 (PortalEnemy): the portal links to itself: set \"port\" to its partner"},
        {"an obstacle leaving the pitch", "level_15.json",
         [](json& l) {
             for (json& o : l["objects"])
                 if (o.contains("components") && o["components"].contains("Moving") &&
                     o["components"]["Moving"].value("moveType", "") == "Move") {
                     o["components"]["Moving"]["moveSide"] = {20, 0};
                     return;
                 }
             throw std::runtime_error("no sliding obstacle");
         },
         "/objects/1 (Slider01): the obstacle slides from (-5, 1, -5) to (15, 1, -5), off the pitch: keep "
         "both "
         "ends within x -8..8, z -15..15"},
        {"a layer the ball's look-ahead misses", "level_06.json",
         [](json& l) {
             object(l, "Ball")["overrides"]["Ball"]["Ball"]["collisionMask"] = {"Block", "Wall", "Bomb"};
         },
         "/objects/7 (Ball): rigs/ball.json: /objects/0 (Ball): the ball's collisionMask leaves out layer "
         "\"Helper\" of \"Helper01\" and 2 "
         "more: "
         "the ball would fly through; add the layer to the mask"},
        {"an open side", "level_14.json",
         [](json& l) { object(l, "Arena")["overrides"]["WallRight"]["BoxCollider"] = nullptr; },
         "/: the pitch's right side (x = 8) is open at (8, 1.5, -15): a wall (tag \"Wall\", a box collider) "
         "must stand there"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        json level = shipped_level(c.level);
        c.change(level);
        const auto faults = faults_of(level);
        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_EQ(faults.front(), c.fault);
    }
}
