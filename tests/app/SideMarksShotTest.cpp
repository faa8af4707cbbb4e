// The sides at a glance, as a player who sees colours differently sees them: a picture of the first regular
// level in play, turned as deuteranopia and protanopia turn colours, still shows the player's ring, the
// opponent and the pitch as three colours apart.

#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "support/DumpedCamera.hpp"
#include "support/Picture.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"
#include "support/VirtualDisplay.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

using Matrix = std::array<glm::vec3, 3>; // rows, on linear RGB

// Full dichromacy, after Machado, Oliveira and Fernandes (2009), severity 1.
constexpr Matrix deuteranopia{glm::vec3(0.367322f, 0.860646f, -0.227968f),
                              glm::vec3(0.280085f, 0.672501f, 0.047413f),
                              glm::vec3(-0.011820f, 0.042940f, 0.968881f)};
constexpr Matrix protanopia{glm::vec3(0.152286f, 1.052583f, -0.204868f),
                            glm::vec3(0.114503f, 0.786281f, 0.099216f),
                            glm::vec3(-0.003882f, -0.048116f, 1.051998f)};
constexpr Matrix unchanged{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};

float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// CIE L*a*b* (D65) of an sRGB colour as `vision` sees it.
glm::vec3 lab_seen(glm::vec3 srgb, const Matrix& vision) {
    const glm::vec3 l{linear(srgb.r), linear(srgb.g), linear(srgb.b)};
    const glm::vec3 rgb = glm::clamp(
        glm::vec3(glm::dot(vision[0], l), glm::dot(vision[1], l), glm::dot(vision[2], l)), 0.0f, 1.0f);
    const glm::vec3 xyz{(0.4124f * rgb.r + 0.3576f * rgb.g + 0.1805f * rgb.b) / 0.95047f,
                        0.2126f * rgb.r + 0.7152f * rgb.g + 0.0722f * rgb.b,
                        (0.0193f * rgb.r + 0.1192f * rgb.g + 0.9505f * rgb.b) / 1.08883f};
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}

// The mean colour, as `vision` sees it, of the pixels at `points`.
glm::vec3 mean_seen(const test::Picture& picture, const std::vector<glm::vec2>& points,
                    const Matrix& vision) {
    glm::vec3 sum(0.0f);
    for (const glm::vec2 p : points)
        sum += lab_seen(picture.at(p), vision);
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

struct Scene {
    engine::World world;
    engine::Camera* camera = nullptr;
    glm::vec3 player{0.0f};
    glm::vec3 opponent{0.0f};
};

// The camera and the characters as the run's last dump holds them.
void read_dump(const std::string& path, Scene& scene) {
    nlohmann::json dump;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        dump = nlohmann::json::parse(line);
    for (const auto& o : dump["objects"]) {
        if (o["tag"] == "Player")
            scene.player = test::dumped_vec3(o["position"]);
        if (o["tag"] == "Enemy")
            scene.opponent = test::dumped_vec3(o["position"]);
    }
    scene.camera = &test::dumped_camera(scene.world, dump);
}

// Ground points round `centre` at `radius`, on its left and right where no body stands in front, as pixels.
std::vector<glm::vec2> ring_pixels(const engine::Camera& camera, glm::vec3 centre, float radius) {
    std::vector<glm::vec2> pixels;
    for (const float side : {-1.0f, 1.0f})
        for (float degrees = -30.0f; degrees <= 30.0f; degrees += 5.0f) {
            const float a = glm::radians(degrees);
            const glm::vec3 p{centre.x + side * radius * std::cos(a), 0.0f, centre.z + radius * std::sin(a)};
            pixels.push_back(glm::vec2(camera.world_to_screen(p)));
        }
    return pixels;
}

// The pixels up the middle of a figure standing at `feet`, from its knees to its chest.
std::vector<glm::vec2> body_pixels(const engine::Camera& camera, glm::vec3 feet) {
    std::vector<glm::vec2> pixels;
    const glm::vec2 low(camera.world_to_screen({feet.x, 0.5f, feet.z}));
    const glm::vec2 high(camera.world_to_screen({feet.x, 1.4f, feet.z}));
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
        for (const float dx : {-1.0f, 0.0f, 1.0f})
            pixels.push_back(glm::mix(low, high, t) + glm::vec2(dx, 0.0f));
    return pixels;
}

std::vector<glm::vec2> pitch_pixels(const engine::Camera& camera, glm::vec3 beside) {
    std::vector<glm::vec2> pixels;
    for (const float dx : {-3.0f, 3.0f})
        for (const float dz : {-0.5f, 0.0f, 0.5f})
            pixels.push_back(glm::vec2(camera.world_to_screen({beside.x + dx, 0.0f, beside.z + dz})));
    return pixels;
}

} // namespace

TEST(SideMarksShot, TheRingTheOpponentAndThePitchStayApartUnderDeuteranopiaAndProtanopia) {
    if (!test::VirtualDisplay::shared().ok())
        GTEST_SKIP() << "no window can be opened: " << test::VirtualDisplay::shared().reason();
    test::TempDir dir;
    std::ofstream(dir.file("start.jsonl")) << R"({"frame": 5, "click": "UI/StartPanel/StartButton"})"
                                           << "\n";
    const std::string picture_path = dir.file("play.png");
    // At frame 200 of seed 3 the opponent walks in the open, clear of the block before its goal.
    const test::RunResult run =
        test::run_rebound({"--data", assets, "--seed", "3", "--scene", "game", "--pref", "tutNum=5",
                           "--input", "start.jsonl", "--frames", "200", "--size", "540x960", "--screenshot",
                           picture_path, "--dump", dir.file("play.jsonl")},
                          dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Picture picture(picture_path);
    ASSERT_TRUE(picture.loaded());
    Scene scene;
    read_dump(dir.file("play.jsonl"), scene);
    const engine::Camera& camera = *scene.camera;

    const auto ring = ring_pixels(camera, scene.player, 0.78f);
    const auto opponent = body_pixels(camera, scene.opponent);
    const auto pitch = pitch_pixels(camera, scene.player);

    // The ring is there, under the player's character.
    const glm::vec3 ring_seen = mean_seen(picture, ring, unchanged);
    const glm::vec3 pitch_seen = mean_seen(picture, pitch, unchanged);
    EXPECT_GT(glm::distance(ring_seen, pitch_seen), 25.0f) << "no ring under the player's character";

    constexpr float apart = 15.0f; // CIE76 colour difference
    // The opponent's kit keeps its lightness away from the pitch's, which a hue alone does not.
    constexpr float kit_apart = 25.0f;
    for (const auto& [name, vision] :
         {std::pair{"deuteranopia", deuteranopia}, std::pair{"protanopia", protanopia}}) {
        SCOPED_TRACE(name);
        const glm::vec3 r = mean_seen(picture, ring, vision);
        const glm::vec3 o = mean_seen(picture, opponent, vision);
        const glm::vec3 p = mean_seen(picture, pitch, vision);
        EXPECT_GT(glm::distance(r, p), apart) << "the player's ring on the pitch";
        EXPECT_GT(glm::distance(r, o), apart) << "the player's ring and the opponent";
        EXPECT_GT(glm::distance(o, p), kit_apart) << "the opponent on the pitch";
        std::printf("%s: ring-pitch %.1f, ring-opponent %.1f, opponent-pitch %.1f\n", name,
                    glm::distance(r, p), glm::distance(r, o), glm::distance(o, p));
    }
}
