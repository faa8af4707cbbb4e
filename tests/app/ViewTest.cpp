// The level viewer as a designer uses it: a template from above, its portal link, and a redraw when the
// file is saved while the viewer runs.

#include "support/Picture.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"
#include "support/VirtualDisplay.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
const fs::path shipped = fs::path(REBOUND_SOURCE_DIR) / "assets";

#define DISPLAY_OR_SKIP()                                                                                    \
    do {                                                                                                     \
        if (!test::VirtualDisplay::shared().ok())                                                            \
            GTEST_SKIP() << "no window can be opened: " << test::VirtualDisplay::shared().reason();          \
    } while (false)

// Where the viewer draws world (x, z) in a 540x960 window: the arena of the shipped floor (16 x 32 and a
// rim of 2: x -10..10, z -18..18) fitted below a 44-pixel title with 12-pixel margins, the player's half
// at the bottom.
glm::vec2 screen_of(glm::vec2 world) {
    const glm::vec2 room{540.0f - 24.0f, 960.0f - 24.0f - 44.0f};
    const float scale = std::min(room.x / 20.0f, room.y / 36.0f);
    return glm::vec2(270.0f, 12.0f + room.y / 2.0f) + world * scale;
}

bool purple(glm::vec3 c) {
    return c.r > 0.5f && c.b > 0.8f && c.g < 0.65f;
}
bool orange(glm::vec3 c) {
    return c.r > 0.75f && c.g > 0.4f && c.g < 0.7f && c.b < 0.4f;
}
bool fault_red(glm::vec3 c) {
    return c.r > 0.85f && c.g > 0.3f && c.g < 0.6f && c.b > 0.25f && c.b < 0.55f;
}
bool pitch_green(glm::vec3 c) {
    return c.g > 0.35f && c.r < 0.35f && c.b < 0.35f;
}
bool magenta(glm::vec3 c) {
    return c.r > 0.8f && c.b > 0.8f && c.g < 0.5f;
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(View, ATemplateShowsItsPortalsAndTheirLink) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    const auto run = test::run_rebound({"view", (shipped / "levels" / "level_14.json").string(), "--frames",
                                        "3", "--screenshot", dir.file("v.png")},
                                       dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Picture shot(dir.file("v.png"));
    ASSERT_TRUE(shot.loaded());
    ASSERT_EQ(shot.size(), glm::ivec2(540, 960));
    // The two portals, at (-5, -4) and (5, 6), and dots of their link between them.
    const glm::vec2 a{-5.0f, -4.0f}, b{5.0f, 6.0f};
    EXPECT_GT(shot.count(screen_of(a), {6, 6}, purple), 100);
    EXPECT_GT(shot.count(screen_of(b), {6, 6}, purple), 100);
    for (const float t : {0.2f, 0.35f, 0.65f, 0.8f})
        EXPECT_GT(shot.count(screen_of(a + (b - a) * t), {6, 6}, purple), 4) << "link at " << t;
    // Off the line, no link.
    EXPECT_EQ(shot.count(screen_of({-4.0f, 8.0f}), {6, 6}, purple), 0);
}

// An assets folder of its own with the shipped project and rigs, for a level the test writes.
fs::path own_assets(const test::TempDir& dir) {
    fs::create_directories(dir.path() / "assets" / "levels");
    fs::copy(shipped / "project.json", dir.path() / "assets" / "project.json");
    fs::copy(shipped / "fx", dir.path() / "assets" / "fx", fs::copy_options::recursive);
    fs::copy(shipped / "rigs", dir.path() / "assets" / "rigs", fs::copy_options::recursive);
    return dir.path() / "assets";
}

// Level 1 with Block02 (at (4, 4)) naming an object that is not there, and a flag that is only drawn, a
// magenta disc at (-5, 10).
nlohmann::json faulty_level() {
    nlohmann::json data = nlohmann::json::parse(read(shipped / "levels" / "level_01.json"));
    for (auto& object : data["objects"])
        if (object.value("name", "") == "Block02")
            object["components"]["BlockColor"]["renders"] = {"Nowhere"};
    data["objects"].push_back(
        {{"name", "Flag"},
         {"position", {-5, 1, 10}},
         {"scale", {1.5, 1, 1.5}},
         {"components", {{"MeshRenderer", {{"mesh", "disc"}, {"materials", {{{"color", {1, 0, 1, 1}}}}}}}}}});
    return data;
}

TEST(View, AFileWithAFaultShowsItsPlanWithTheObjectOutlined) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    const fs::path level = own_assets(dir) / "levels" / "mine.json";
    std::ofstream(level) << faulty_level().dump(1);
    for (const bool meshes : {false, true}) {
        SCOPED_TRACE(meshes ? "meshes drawn" : "colliders only");
        std::vector<std::string> args{"view", level.string(), "--frames",
                                      "3",    "--screenshot", dir.file("v.png")};
        if (meshes)
            args.push_back("--meshes");
        const auto run = test::run_rebound(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const test::Picture shot(dir.file("v.png"));
        ASSERT_TRUE(shot.loaded());
        // The pitch is drawn, the faulty block ringed in red just outside its 2 x 0.6 footprint, the other
        // blocks not.
        EXPECT_GT(shot.count(screen_of({-2.0f, -6.0f}), {10, 10}, pitch_green), 300);
        EXPECT_GT(shot.count(screen_of({4.0f, 4.55f}), {14, 3}, fault_red), 10);
        EXPECT_EQ(shot.count(screen_of({-4.0f, -3.45f}), {14, 3}, fault_red), 0);
        // The flag has no collider: only its mesh's ring, at its edge 0.75 from its centre, shows it.
        EXPECT_EQ(shot.count(screen_of({-4.25f, 10.0f}), {4, 4}, magenta) > 0, meshes);
    }
}

TEST(View, SavingTheFileRedrawsIt) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    const fs::path level = own_assets(dir) / "levels" / "mine.json";
    nlohmann::json data = nlohmann::json::parse(read(shipped / "levels" / "level_01.json"));
    std::ofstream(level) << data.dump(1);

    const std::string out = dir.file("out.txt"), err = dir.file("err.txt");
    const pid_t viewer = test::start_rebound(
        {"view", level.string(), "--frames", "300", "--screenshot", dir.file("v.png")}, dir.path(), out, err);
    ASSERT_GT(viewer, 0);
    // Once it shows the file, move a block to the far corner and save.
    for (int i = 0; i < 600 && read(out).find("showing") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(read(out).find("showing"), std::string::npos) << read(err);
    glm::vec2 was{0.0f};
    for (auto& object : data["objects"])
        if (object.value("tag", "") == "Block") {
            was = {object["position"][0].get<float>(), object["position"][2].get<float>()};
            object["position"] = {-6, 1, 12};
            break;
        }
    std::ofstream(level.string() + ".tmp") << data.dump(1);
    fs::rename(level.string() + ".tmp", level); // saved whole, as an editor does

    int status = 0;
    ASSERT_EQ(waitpid(viewer, &status, 0), viewer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(err);
    EXPECT_NE(read(out).find("changed, redrawn"), std::string::npos) << read(out);
    const test::Picture shot(dir.file("v.png"));
    ASSERT_TRUE(shot.loaded());
    EXPECT_GT(shot.count(screen_of({-6.0f, 12.0f}), {4, 4}, orange), 40);
    EXPECT_EQ(shot.count(screen_of(was), {2, 2}, orange), 0);
}
