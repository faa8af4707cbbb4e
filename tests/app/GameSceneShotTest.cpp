// Pictures of the game scene in a real window (on a private X server with software GL), checked at
// places the scene and its first level fix: the UI at its reference layout (540 x 960, one unit a pixel),
// the world through the main camera posed as the run's last dump says.

#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "support/DumpedCamera.hpp"
#include "support/Picture.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"
#include "support/VirtualDisplay.hpp"

#include <cmath>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

bool greenish(glm::vec3 c) {
    return c.g > c.r + 0.12f && c.g > c.b + 0.12f;
}
bool bluish(glm::vec3 c) {
    return c.b > 0.5f && c.b > c.r + 0.25f;
}
bool orange(glm::vec3 c) {
    return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.3f;
}
bool bright(glm::vec3 c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
bool pale_grey(glm::vec3 c) {
    return c.r > 0.55f && c.g > 0.55f && c.b > 0.55f &&
           std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.12f;
}

// The last dump of a run, by object path.
class LastDump {
public:
    explicit LastDump(const std::string& path) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            m_dump = nlohmann::json::parse(line);
    }
    const nlohmann::json& object(const std::string& path) const {
        for (const auto& o : m_dump["objects"])
            if (o["path"] == path)
                return o;
        static const nlohmann::json none;
        ADD_FAILURE() << "no " << path << " in the dump";
        return none;
    }
    const nlohmann::json& whole() const { return m_dump; }
    glm::vec3 position(const std::string& path) const {
        const auto& p = object(path)["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }

private:
    nlohmann::json m_dump;
};

// The main camera of the dump, to find where world points land on the picture.
class Projection {
public:
    explicit Projection(const LastDump& dump) {
        m_world.set_screen_size({540, 960});
        m_camera = &test::dumped_camera(m_world, dump.whole());
    }
    glm::vec2 operator()(glm::vec3 p) const { return glm::vec2(m_camera->world_to_screen(p)); }

private:
    engine::World m_world;
    engine::Camera* m_camera = nullptr;
};

struct Shot {
    test::RunResult run;
    test::Picture picture;
    LastDump dump;
};

Shot play(const test::TempDir& dir, std::vector<std::string> args, const std::string& name) {
    std::vector<std::string> all{"--data",       assets,
                                 "--scene",      "game",
                                 "--seed",       "3",
                                 "--screenshot", dir.file(name + ".png"),
                                 "--dump",       dir.file(name + ".jsonl")};
    all.insert(all.end(), args.begin(), args.end());
    test::RunResult run = test::run_rebound(all, dir.path());
    return Shot{run, test::Picture(dir.file(name + ".png")), LastDump(dir.file(name + ".jsonl"))};
}

#define DISPLAY_OR_SKIP()                                                                                    \
    do {                                                                                                     \
        if (!test::VirtualDisplay::shared().ok())                                                            \
            GTEST_SKIP() << "no window can be opened: " << test::VirtualDisplay::shared().reason();          \
    } while (false)

TEST(GameSceneShot, ShowsThePitchWallsCharactersBallScoresAndStartPanel) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    const Shot shot = play(dir, {"--frames", "120"}, "start");
    ASSERT_EQ(shot.run.status, 0) << shot.run.err;
    ASSERT_TRUE(shot.picture.loaded());
    ASSERT_EQ(shot.picture.size(), glm::ivec2(540, 960));
    const test::Picture& p = shot.picture;
    const Projection to_screen(shot.dump);
    const std::string level = "tutorial_01/";

    EXPECT_TRUE(greenish(p.at(to_screen({-3.0f, 0.0f, -5.0f})))) << "the player's half of the pitch";
    EXPECT_TRUE(greenish(p.at(to_screen({3.0f, 0.0f, 3.0f})))) << "the opponent's half of the pitch";
    EXPECT_GT(p.count(to_screen({-8.25f, 2.5f, -6.0f}), {3, 3}, pale_grey), 20) << "the left wall";
    EXPECT_GT(p.count(to_screen({8.25f, 2.5f, 2.0f}), {3, 3}, pale_grey), 20) << "the right wall";
    // The player's blue shirt; the opponent (grey in the tutorial) standing out from the pitch.
    const glm::vec3 player = shot.dump.position(level + "Player");
    EXPECT_GT(p.count(to_screen(player + glm::vec3(0.0f, 0.3f, 0.0f)), {4, 4}, bluish), 15);
    const glm::vec3 enemy = shot.dump.position(level + "Enemy");
    EXPECT_GT(p.count(to_screen(enemy + glm::vec3(0.0f, 0.3f, 0.0f)), {3, 5},
                      [](glm::vec3 c) { return !greenish(c); }),
              25);
    // The white ball, dimmed a little by the start panel's backdrop. Held in front of the character and
    // seen from behind it, it shows round the character's head.
    EXPECT_GT(p.count(to_screen(shot.dump.position(level + "Ball")), {8, 8}, pale_grey), 30) << "the ball";
    // The score labels in the top bar, in their sides' colours (the tutorial's arena colour is grey,
    // dimmed here by the start panel), and
    // the start button.
    EXPECT_GT(p.count({67.0f, 930.0f}, {30, 28}, bluish), 200) << "the player's score";
    const auto tutorial_grey = [](glm::vec3 c) {
        return c.r > 0.3f && c.b > c.r + 0.03f &&
               std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.2f;
    };
    EXPECT_GT(p.count({472.0f, 930.0f}, {30, 28}, tutorial_grey), 200) << "the opponent's score";
    EXPECT_GT(p.count({270.0f, 260.0f}, {150, 50}, orange), 8000) << "the start button";
}

// A scripted click on the start button shows the countdown banner; after it the clock runs.
TEST(GameSceneShot, TheStartButtonStartsTheCountdownAndThenTheClock) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    std::ofstream(dir.file("start.jsonl")) << R"({"frame": 30, "click": "UI/StartPanel/StartButton"})"
                                           << "\n";
    const Shot counting = play(dir, {"--frames", "36", "--input", dir.file("start.jsonl")}, "counting");
    ASSERT_EQ(counting.run.status, 0) << counting.run.err;
    const Shot playing = play(dir, {"--frames", "400", "--input", dir.file("start.jsonl")}, "playing");
    ASSERT_EQ(playing.run.status, 0) << playing.run.err;

    // Six frames into the countdown: a dark band across the middle with a big "3" popping in; the start
    // button is gone.
    EXPECT_GT(counting.picture.count({270.0f, 430.0f}, {70, 70}, bright), 500) << "the countdown number";
    const glm::vec2 band_edge{120.0f, 400.0f};
    EXPECT_LT(counting.picture.at(band_edge).g, playing.picture.at(band_edge).g - 0.1f)
        << "the banner's band";
    EXPECT_EQ(counting.picture.count({270.0f, 260.0f}, {150, 50}, orange), 0);

    const auto& clock = playing.dump.object("UI/TopBar/Timer")["components"]["Text"]["text"];
    EXPECT_NE(clock, "0:00");
    EXPECT_NE(clock, "1:00");
    // The clock's digits differ from the ones of the countdown's frame.
    int changed = 0;
    for (float y = 905.0f; y <= 955.0f; y += 1.0f)
        for (float x = 200.0f; x <= 340.0f; x += 1.0f)
            changed += glm::length(counting.picture.at({x, y}) - playing.picture.at({x, y})) > 0.3f ? 1 : 0;
    EXPECT_GT(changed, 100);
}

// A drag and release in the tutorial, pictured on the way: the character runs to the ball, the aim
// arrow shows while the finger aims, and the thrown ball flies off toward the aim.
TEST(GameSceneShot, ADragAndReleaseRunsAimsAndThrows) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    std::ofstream(dir.file("throw.jsonl"))
        << R"({"frame": 30, "click": "UI/StartPanel/StartButton"})"
        << "\n"
        << R"({"frame": 200, "pointer": "down", "world": [0, -9.2]})"
        << "\n"
        << R"({"frame": 201, "pointer": "drag", "world": [0, -7.5], "frames": 10})"
        << "\n"
        << R"({"frame": 215, "pointer": "drag", "world": [3, -4], "frames": 10})"
        << "\n"
        << R"({"frame": 240, "pointer": "up", "world": [3, -4]})"
        << "\n";
    const std::string script = dir.file("throw.jsonl");
    const std::string level = "tutorial_01/";
    const Shot running = play(dir, {"--frames", "212", "--input", script}, "running");
    const Shot aiming = play(dir, {"--frames", "236", "--input", script}, "aiming");
    const Shot flying = play(dir, {"--frames", "244", "--input", script}, "flying");
    for (const Shot* shot : {&running, &aiming, &flying})
        ASSERT_EQ(shot->run.status, 0) << shot->run.err;

    // Running: off its start spot, its blue shirt where the dump puts the model (stepped back one unit
    // behind the ball it runs onto). Windowed frames last as long as they take, so the checks hold for
    // a slow machine's longer frames too.
    const glm::vec3 runner = running.dump.position(level + "Player");
    EXPECT_GT(runner.z, -9.9f);
    const glm::vec3 model = running.dump.position(level + "Player/Model");
    EXPECT_EQ(running.dump.object(level + "Player/Model")["components"]["Animator"]["bools"][0]["value"],
              true);
    EXPECT_GT(
        running.picture.count(Projection(running.dump)(model + glm::vec3(0.0f, 1.3f, 0.0f)), {4, 4}, bluish),
        10);

    // Aiming: the arrow lies on the pitch beside the ball, pointing toward the finger.
    const auto& arrow = aiming.dump.object(level + "Ball/Arrow");
    EXPECT_EQ(arrow["active"], true);
    const glm::vec3 arrow_at = aiming.dump.position(level + "Ball/Arrow");
    const glm::vec3 ball_at = aiming.dump.position(level + "Ball");
    EXPECT_GT(arrow_at.x, ball_at.x + 0.3f) << "turned toward the aim, off to the right";
    EXPECT_GT(aiming.picture.count(Projection(aiming.dump)(arrow_at), {4, 4}, bright), 3) << "the arrow";

    // Flying: the ball has left its spot along the aim, raised, with the arrow gone.
    const glm::vec3 flown = flying.dump.position(level + "Ball");
    EXPECT_GT(glm::distance(glm::vec2(flown.x, flown.z), glm::vec2(ball_at.x, ball_at.z)), 0.5f);
    EXPECT_GT(flown.x, ball_at.x);
    EXPECT_GT(flown.z, ball_at.z);
    EXPECT_EQ(flying.dump.object(level + "Ball/Arrow")["active"], false);
    const Projection seen(flying.dump);
    EXPECT_GT(flying.picture.count(seen(flown), {3, 3}, bright), 6) << "the ball in the air";
}

} // namespace

// At kick-off the character stands between the camera and the ball it holds; the ball shows through the
// figure as a pale rim, where before only a sliver round the head showed.
TEST(GameSceneShot, TheBallHeldAtKickOffShowsThroughTheCharacter) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    std::ofstream(dir.file("start.jsonl")) << R"({"frame": 30, "click": "UI/StartPanel/StartButton"})"
                                           << "\n";
    const Shot shot = play(dir, {"--pref", "tutNum=5", "--input", "start.jsonl", "--frames", "200"}, "held");
    ASSERT_EQ(shot.run.status, 0) << shot.run.err;
    ASSERT_TRUE(shot.picture.loaded());
    const LastDump& dump = shot.dump;
    const std::string level = "level_01/";
    ASSERT_TRUE(dump.object(level + "Ball")["components"]["Ball"]["inPlayer"].get<bool>());
    const Projection to_screen(dump);
    const glm::vec3 ball = dump.position(level + "Ball/Body");
    constexpr float radius = 0.35f; // the ball's body is 0.7 across
    const glm::vec2 centre = to_screen(ball);
    const float rim = glm::distance(centre, to_screen(ball + glm::vec3(radius, 0.0f, 0.0f)));
    // Round the ball, how many directions meet a pale pixel near its rim.
    int pale = 0;
    constexpr int points = 36;
    for (int i = 0; i < points; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / points;
        bool seen = false;
        for (float out = 0.7f; out <= 1.1f && !seen; out += 0.05f)
            seen = bright(shot.picture.at(centre + rim * out * glm::vec2(std::cos(a), std::sin(a))));
        pale += seen;
    }
    EXPECT_GE(pale, points * 2 / 3) << "of " << points << " points round the ball's rim";
}
