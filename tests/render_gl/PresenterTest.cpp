#include "WindowFixture.hpp"
#include "platform/render/ScenePainter.hpp"
#include "platform/render/UiPainter.hpp"
#include "support/DemoArena.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <filesystem>
#include <stb/stb_image.h>
#include <string>

using engine::Color;
using engine::World;

namespace {

// The colour of the frame at pixel (x, y), origin bottom-left as the engine counts.
glm::vec3 pixel(const engine::Screenshot& shot, glm::vec2 at) {
    const int x = std::clamp(static_cast<int>(at.x), 0, shot.size().x - 1);
    const int y = std::clamp(shot.size().y - 1 - static_cast<int>(at.y), 0, shot.size().y - 1);
    const auto* p = &shot.rgba()[static_cast<std::size_t>((y * shot.size().x + x) * 4)];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// Pixels in a box round `centre` (half size `reach`) that `test` accepts.
template <class Test>
int count(const engine::Screenshot& shot, glm::vec2 centre, glm::vec2 reach, Test test) {
    int n = 0;
    for (float y = centre.y - reach.y; y <= centre.y + reach.y; y += 1.0f)
        for (float x = centre.x - reach.x; x <= centre.x + reach.x; x += 1.0f)
            n += test(pixel(shot, {x, y})) ? 1 : 0;
    return n;
}

bool bluish(glm::vec3 c) {
    return c.b > 0.55f && c.b > c.r + 0.3f;
}
bool reddish(glm::vec3 c) {
    return c.r > 0.55f && c.r > c.g + 0.3f && c.r > c.b + 0.3f;
}
bool greenish(glm::vec3 c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}

glm::vec2 on_screen(const test::DemoArena& arena, glm::vec3 world_point) {
    return glm::vec2(arena.camera->world_to_screen(world_point));
}

const engine::Screenshot& render_frames(World& world, int frames) {
    test::GlWindow& gl = test::gl_window();
    for (int i = 0; i < frames; ++i) {
        gl.presenter->pump_events(world);
        world.tick();
        gl.presenter->render(world, static_cast<float>(World::headless_frame_seconds));
    }
    return gl.presenter->last_frame();
}

// Frames of these tests land in the build's shots/ folder, to look at when a check fails.
std::string shot_path(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(REBOUND_BINARY).parent_path().parent_path() / "shots";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

void save(const engine::Screenshot& shot, const std::string& name) {
    std::string error;
    EXPECT_TRUE(shot.write_png(shot_path(name), error)) << error;
}

TEST(Presenter, DrawsTheHudOverTheArena) {
    REBOUND_WINDOW_OR_SKIP();
    World world;
    test::build_demo_arena(world);
    const engine::Screenshot& shot = render_frames(world, 3);
    save(shot, "demo_hud.png");
    ASSERT_EQ(shot.size(), world.screen_size());
    // The start panel above the middle, its yellow button, and the score labels in their colours.
    const glm::vec2 panel_centre = glm::vec2(world.screen_size()) * 0.5f + glm::vec2(0.0f, 60.0f);
    const glm::vec3 panel = pixel(shot, panel_centre + glm::vec2(190.0f, 20.0f));
    EXPECT_NEAR(panel.r, test::panel_purple.r, 0.08f);
    EXPECT_NEAR(panel.b, test::panel_purple.b, 0.08f);
    const glm::vec3 button = pixel(shot, panel_centre + glm::vec2(-130.0f, -150.0f + 80.0f));
    EXPECT_GT(button.r, 0.85f);
    EXPECT_LT(button.b, 0.3f);
    EXPECT_GT(count(shot, {135.0f, 900.0f}, {40, 30}, bluish), 150) << "the player's score";
    EXPECT_GT(count(shot, {405.0f, 900.0f}, {40, 30}, reddish), 150) << "the opponent's score";
}

TEST(Presenter, DrawsThePitchTheCharactersAndTheBall) {
    REBOUND_WINDOW_OR_SKIP();
    World world;
    const test::DemoArena arena = test::build_demo_arena(world);
    arena.start_panel->set_active(false);
    const engine::Screenshot& shot = render_frames(world, 3);
    save(shot, "demo_arena.png");
    const glm::vec3 ball = pixel(shot, on_screen(arena, arena.ball->transform().position()));
    EXPECT_GT(std::min({ball.r, ball.g, ball.b}), 0.7f) << "the white ball";
    // Shirts at chest height, in their team colours.
    EXPECT_GT(count(shot, on_screen(arena, {0.0f, 1.25f, -4.5f}), {4, 4}, bluish), 40);
    EXPECT_GT(count(shot, on_screen(arena, {0.0f, 1.25f, 4.5f}), {3, 3}, reddish), 20);
    EXPECT_TRUE(greenish(pixel(shot, on_screen(arena, {-2.5f, 0.0f, -2.0f})))) << "the player's half";
    EXPECT_TRUE(greenish(pixel(shot, on_screen(arena, {-2.5f, 0.0f, 4.0f})))) << "the opponent's half";
    // The key light shines from behind the player's left, high up: his shadow falls on the pitch ahead
    // of him and to his right, where his chest's would land. The same spot is lighter without him.
    const glm::vec2 beside_feet = on_screen(arena, {0.5f, 0.0f, -4.0f});
    const float shaded = pixel(shot, beside_feet).g;
    arena.player->set_active(false);
    EXPECT_LT(shaded, pixel(render_frames(world, 1), beside_feet).g - 0.04f);
}

TEST(Presenter, GhostBallShowsThePitchThroughIt) {
    REBOUND_WINDOW_OR_SKIP();
    World world;
    const test::DemoArena arena = test::build_demo_arena(world);
    arena.start_panel->set_active(false);
    arena.ball->transform().set_position({-2.0f, 0.3f, -1.0f});
    auto& material = arena.ball->get_component<engine::MeshRenderer>()->materials[0];
    material.color = Color(1.0f, 1.0f, 1.0f, 0.3f);
    material.translucent = true;
    arena.ball->get_component<engine::TrailRenderer>()->set_enabled(false);
    arena.ball->children().front()->set_active(false);
    const engine::Screenshot& shot = render_frames(world, 2);
    save(shot, "ghost_ball.png");
    const glm::vec3 c = pixel(shot, on_screen(arena, arena.ball->transform().position()));
    EXPECT_TRUE(greenish(c)) << "pitch through the ball";
    EXPECT_GT(c.r, 0.35f) << "lifted by the white ball";
}

// Confetti bursts when its object is shown, fills the air above the goal, and is gone when it ends.
TEST(Presenter, ConfettiBurstsWhenShownAndEnds) {
    REBOUND_WINDOW_OR_SKIP();
    World world;
    const test::DemoArena arena = test::build_demo_arena(world);
    arena.start_panel->set_active(false);
    const auto colourful = [](glm::vec3 c) {
        const float hi = std::max({c.r, c.g, c.b});
        const float lo = std::min({c.r, c.g, c.b});
        return hi - lo > 0.45f && !(c.r > 0.8f && c.g < 0.35f && c.b < 0.35f) && !greenish(c);
    };
    const glm::vec2 above = on_screen(arena, {0.0f, 3.0f, 6.0f});
    const engine::Screenshot& before = render_frames(world, 2);
    const int quiet = count(before, above, {120, 110}, colourful);
    arena.confetti->set_active(true);
    const engine::Screenshot& burst = render_frames(world, 40);
    save(burst, "confetti.png");
    EXPECT_GT(count(burst, above, {120, 110}, colourful), quiet + 200);
    const engine::Screenshot& after = render_frames(world, 160);
    // Back to what was there before, give or take the opponent breathing in the same box.
    EXPECT_LE(count(after, above, {120, 110}, colourful), quiet + 60);
}

// The banner's "start" shows big numbers over the banner, hiding its own labels; "goal" shows them.
TEST(Presenter, BannerCountsDownThenShowsItsLabels) {
    REBOUND_WINDOW_OR_SKIP();
    World world;
    const test::DemoArena arena = test::build_demo_arena(world);
    arena.start_panel->set_active(false);
    engine::GameObject& banner = world.create_object("Banner", arena.start_panel->parent());
    test::ui(banner, {0, 0.5f}, {1, 0.5f}, {0, 100}, {0, 200});
    banner.add_component<engine::Panel>().color = Color(0.05f, 0.05f, 0.1f, 0.0f);
    auto& anim = banner.add_component<engine::Animator>();
    anim.controller = "banner";
    engine::GameObject& words = world.create_object("Words", &banner);
    test::ui(words, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    test::label(words, "GOAL!", 80.0f, Color(1.0f, 0.9f, 0.1f, 1.0f));
    const glm::vec2 centre = glm::vec2(270.0f, 580.0f);
    const auto yellow = [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.35f; };
    const auto bright = [](glm::vec3 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };

    // The label is wider than any one number: its left end shows whether it is drawn.
    const glm::vec2 label_left = centre - glm::vec2(105.0f, 0.0f);
    anim.set_trigger("start");
    const engine::Screenshot& counting = render_frames(world, 15);
    save(counting, "countdown.png");
    EXPECT_EQ(count(counting, label_left, {15, 40}, yellow), 0) << "labels hidden while counting";
    EXPECT_GT(count(counting, centre, {60, 100}, bright), 1500) << "a big white number";

    anim.set_trigger("goal");
    const engine::Screenshot& goal = render_frames(world, 40);
    save(goal, "goal_banner.png");
    EXPECT_GT(count(goal, label_left, {15, 40}, yellow), 150);
}

// Every shader also builds in the phone dialect (the desktop driver takes ES 3.0 sources too).
TEST(Presenter, ShadersBuildAsOpenGlEs3) {
    REBOUND_WINDOW_OR_SKIP();
    std::string error;
    engine::ScenePainter scene;
    EXPECT_TRUE(scene.init(true, error)) << error;
    auto font = engine::Font::load(engine::PresenterOptions{}.font_path, error);
    ASSERT_TRUE(font) << error;
    engine::UiPainter ui;
    EXPECT_TRUE(ui.init(*font, true, error)) << error;
}

TEST(Presenter, ScreenshotsRoundTripThroughPng) {
    REBOUND_WINDOW_OR_SKIP();
    World world;
    test::build_demo_arena(world);
    const engine::Screenshot& shot = render_frames(world, 1);
    const std::string path = shot_path("round_trip.png");
    std::string error;
    ASSERT_TRUE(shot.write_png(path, error)) << error;
    int w = 0, h = 0, channels = 0;
    unsigned char* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(glm::ivec2(w, h), shot.size());
    // Row 0 of the file is the top of the screen.
    const std::size_t top_left = 0;
    const std::size_t bottom_left = static_cast<std::size_t>((h - 1) * w * 4);
    EXPECT_EQ(read[top_left], shot.rgba()[top_left]);
    EXPECT_EQ(read[bottom_left + 2], shot.rgba()[bottom_left + 2]);
    stbi_image_free(read);
    EXPECT_FALSE(shot.write_png("/nonexistent/folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent/folder/shot.png"), std::string::npos);
}

} // namespace
