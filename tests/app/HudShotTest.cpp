// Pictures of the title, the tutorial, play, a goal, both results and the settings in play in a real window
// (a private X server with software GL) at the screen sizes a player meets, checked at known places: each
// text where its panel puts it on that screen, the pitch green in front of both goals, and no banner over a
// result. Places are given on the designer's canvas (540 x 960 reference units from the canvas's bottom-left
// corner, or from its top for what hangs from the top) and found on each screen as the layout places
// them. Goals come from small fixtures made from the first level: its blocks taken away, the player's
// character in front of the opponent's goal (or its own), and a scripted throw.

#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/ScreenLayout.hpp"
#include "support/DumpedCamera.hpp"
#include "support/Picture.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"
#include "support/VirtualDisplay.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

using Colour = std::function<bool(glm::vec3)>;

bool white(glm::vec3 c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
bool yellow(glm::vec3 c) {
    return c.r > 0.8f && c.g > 0.65f && c.b < 0.35f;
}
bool orange(glm::vec3 c) {
    return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.3f;
}
bool red(glm::vec3 c) {
    return c.r > 0.7f && c.g < 0.4f && c.b < 0.4f;
}
bool blue(glm::vec3 c) {
    return c.b > 0.6f && c.b > c.r + 0.3f;
}
bool green_key(glm::vec3 c) {
    return c.g > 0.55f && c.g > c.r + 0.25f && c.g > c.b + 0.2f;
}
// The settings panel's navy or the blue of its keys, not the darker bar of a level under it.
bool settings_ui(glm::vec3 c) {
    return c.b > 0.2f && c.b > c.r + 0.15f && c.b > c.g + 0.08f;
}
bool pitch_green(glm::vec3 c) {
    return c.g > c.r + 0.12f && c.g > c.b + 0.12f;
}

// A place on the canvas and what a share of the pixels round it must look like.
struct Check {
    const char* what;
    glm::vec2 anchor; // a point of the canvas, as fractions of its size
    glm::vec2 at;     // reference units from there
    glm::vec2 reach;  // half size of the box, reference units
    Colour colour;
    float share; // at least this share of the box; 0: none at all
};

struct Scene {
    const char* name;
    std::vector<std::string> args;
    std::vector<Check> checks;
    bool goals_in_view = false;
};

glm::vec2 pixel_of(const engine::CanvasScaler& scaler, glm::ivec2 size, glm::vec2 anchor, glm::vec2 at) {
    const engine::Rect canvas = scaler.canvas(glm::vec2(size));
    return canvas.min + canvas.size * anchor + at * scaler.scale(glm::vec2(size));
}

// The first level without its blocks, the player's character in front of a goal with the ball.
void write_fixture(const std::string& path, bool own_goal, bool one_goal) {
    std::ifstream in(assets + "/levels/level_01.json");
    nlohmann::json level = nlohmann::json::parse(in);
    auto& objects = level["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const nlohmann::json& o) {
                                     return o["name"].get<std::string>().rfind("Block", 0) == 0;
                                 }),
                  objects.end());
    const float side = own_goal ? -1.0f : 1.0f;
    // The characters and the ball come from rigs: their instances move them.
    const std::map<std::string, nlohmann::json> moved{
        {"Player", {0, 1, 6 * side}},
        {"Ball", {0, 0.5, 7.5 * side}},
        {"Enemy", {7, one_goal ? 0 : 1, 13}}, // standing at height 0 makes a one-goal match
    };
    for (auto& o : objects)
        if (const auto it = moved.find(o["name"]); it != moved.end())
            o["overrides"][it->first]["position"] = it->second;
    std::ofstream(path) << level.dump();
}

void write_throw(const std::string& path, float side) {
    std::ofstream out(path);
    out << R"({"frame": 5, "click": "UI/StartPanel/StartButton"})"
        << "\n"
        << R"({"frame": 140, "pointer": "down", "world": [0, )" << 6.8f * side << "]}\n"
        << R"({"frame": 141, "pointer": "drag", "world": [0, )" << 8.5f * side << R"(], "frames": 8})"
        << "\n"
        << R"({"frame": 150, "pointer": "drag", "world": [0, )" << 12.0f * side << R"(], "frames": 8})"
        << "\n"
        << R"({"frame": 160, "pointer": "up", "world": [0, )" << 12.0f * side << "]}\n";
}

std::vector<Scene> scenes() {
    const std::vector<std::string> level{"--scene", "game", "--pref", "tutNum=5"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = level;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const glm::vec2 middle{0.5f, 0.5f};
    const glm::vec2 bottom{0.5f, 0.0f};
    const glm::vec2 top{0.5f, 1.0f};
    const Check clock{"the clock", top, {0, -30}, {60, 18}, white, 0.1f};
    return {
        {"title",
         {"--scene", "title", "--frames", "90"}, // once the logo has dropped in
         {{"the title", middle, {0, 250}, {120, 30}, white, 0.15f},
          {"the second word", middle, {0, 150}, {100, 30}, orange, 0.15f},
          {"the play button", {0.5f, 0.25f}, {-120, -30}, {20, 15}, orange, 0.8f}}},
        {"tutorial",
         {"--scene", "game", "--input", "start.jsonl", "--frames", "170"},
         {{"the hint", middle, {0, 0}, {110, 16}, white, 0.1f}, clock},
         true},
        {"play",
         with({"--input", "start.jsonl", "--frames", "150"}),
         {{"the player's score", {0.125f, 1.0f}, {0, -30}, {15, 18}, blue, 0.15f},
          clock,
          {"the hold label", bottom, {-120, 40}, {20, 7}, yellow, 0.1f},
          {"the fireball label", bottom, {0, 114}, {40, 7}, orange, 0.1f}},
         true},
        {"goal",
         with({"--test-level", "goal3.json", "--input", "up.jsonl", "--frames", "250"}),
         {{"the player's goal banner", middle, {0, -50}, {110, 25}, blue, 0.08f}}},
        {"win",
         with(
             {"--pref", "partLvl=2", "--test-level", "goal1.json", "--input", "up.jsonl", "--frames", "280"}),
         {{"YOU WIN", middle, {0, 160}, {140, 25}, yellow, 0.15f},
          {"the next button", bottom, {-120, 175}, {15, 12}, green_key, 0.8f},
          {"no banner", middle, {0, -50}, {200, 40}, blue, 0.0f}}},
        {"lose",
         with({"--test-level", "own1.json", "--input", "down.jsonl", "--frames", "280"}),
         {{"YOU LOSE", middle, {0, 160}, {140, 25}, red, 0.12f},
          {"the restart button", bottom, {-120, 175}, {15, 12}, orange, 0.8f},
          {"no banner", middle, {0, -50}, {200, 40}, blue, 0.0f}}},
        // The level's fireball bar came in after the scene's UI; the settings panel stays over it (its
        // aim guide key lies there).
        {"settings in play",
         with({"--input", "settings.jsonl", "--frames", "215"}),
         {{"the panel where the level's bar is", bottom, {0, 90}, {110, 8}, settings_ui, 0.95f}}},
    };
}

class HudShot : public testing::TestWithParam<glm::ivec2> {};

TEST_P(HudShot, EveryTextWhereItsPanelPutsItAndThePitchInView) {
    if (!test::VirtualDisplay::shared().ok())
        GTEST_SKIP() << "no window can be opened: " << test::VirtualDisplay::shared().reason();
    const glm::ivec2 size = GetParam();
    const std::string size_text = std::to_string(size.x) + "x" + std::to_string(size.y);
    test::TempDir dir;
    std::ofstream(dir.file("start.jsonl")) << R"({"frame": 5, "click": "UI/StartPanel/StartButton"})"
                                           << "\n";
    std::ofstream(dir.file("settings.jsonl"))
        << R"({"frame": 5, "click": "UI/StartPanel/StartButton"})"
        << "\n"
        << R"({"frame": 200, "click": "UI/PauseButton"})"
        << "\n"
        << R"({"frame": 210, "click": "UI/WinPanel/PausePanel/PauseSettingsButton"})"
        << "\n";
    write_throw(dir.file("up.jsonl"), 1.0f);
    write_throw(dir.file("down.jsonl"), -1.0f);
    write_fixture(dir.file("goal3.json"), false, false);
    write_fixture(dir.file("goal1.json"), false, true);
    write_fixture(dir.file("own1.json"), true, true);
    const engine::CanvasScaler scaler; // the project's reference resolution, no safe area

    for (const Scene& scene : scenes()) {
        SCOPED_TRACE(std::string(scene.name) + " at " + size_text);
        const std::string picture_path = dir.file(std::string(scene.name) + ".png");
        std::vector<std::string> args{
            "--data",  assets,         "--seed",     "3",      "--size",
            size_text, "--screenshot", picture_path, "--dump", dir.file(std::string(scene.name) + ".jsonl")};
        args.insert(args.end(), scene.args.begin(), scene.args.end());
        const test::RunResult run = test::run_rebound(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const test::Picture picture(picture_path);
        ASSERT_EQ(picture.size(), size);
        const float s = scaler.scale(glm::vec2(size));
        for (const Check& check : scene.checks) {
            const glm::vec2 centre = pixel_of(scaler, size, check.anchor, check.at);
            const glm::vec2 reach = check.reach * s;
            const float total = (2.0f * std::floor(reach.x) + 1.0f) * (2.0f * std::floor(reach.y) + 1.0f);
            const float share = static_cast<float>(picture.count(centre, reach, check.colour)) / total;
            if (check.share > 0.0f)
                EXPECT_GE(share, check.share) << check.what;
            else
                EXPECT_EQ(share, 0.0f) << check.what;
        }
        if (!scene.goals_in_view)
            continue;
        // Just in front of each goal the pitch shows, under nothing: the goals are in view.
        std::ifstream dump_file(dir.file(std::string(scene.name) + ".jsonl"));
        nlohmann::json dump;
        for (std::string line; std::getline(dump_file, line);)
            dump = nlohmann::json::parse(line);
        engine::World world;
        world.set_screen_size(size);
        std::vector<glm::vec3> in_front; // of each goal mouth, two units toward the middle
        for (const auto& o : dump["objects"]) {
            if (o["tag"] == "PlayerGoal" || o["tag"] == "EnemyGoal") {
                const auto& p = o["position"];
                const float z = p[2].get<float>();
                in_front.push_back({p[0].get<float>(), 0.0f, z - std::copysign(2.0f, z)});
            }
        }
        const engine::Camera& camera = test::dumped_camera(world, dump);
        // A character may stand in front of a goal: one of two spots beside its middle must show.
        ASSERT_EQ(in_front.size(), 2u);
        for (const glm::vec3 point : in_front) {
            int green = 0;
            for (const float x : {-2.0f, 2.0f}) {
                const glm::vec2 at = glm::vec2(camera.world_to_screen(point + glm::vec3(x, 0.0f, 0.0f)));
                green = std::max(green, picture.count(at, glm::vec2(3.0f), pitch_green));
            }
            EXPECT_GT(green, 40) << "in front of the goal at z " << point.z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudShot,
                         testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(768, 1024),
                                         glm::ivec2(1920, 1080), glm::ivec2(2400, 1080)),
                         [](const testing::TestParamInfo<glm::ivec2>& size) {
                             return std::to_string(size.param.x) + "x" + std::to_string(size.param.y);
                         });

} // namespace
