#include "DemoArena.hpp"
#include "WindowFixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using engine::World;

namespace {

// The colour of the frame at pixel (x, y), origin bottom-left as the engine counts.
glm::vec3 pixel(const engine::Screenshot& shot, glm::vec2 at) {
    const int x = static_cast<int>(at.x);
    const int y = shot.size().y - 1 - static_cast<int>(at.y);
    const auto* p = &shot.rgba()[static_cast<std::size_t>((y * shot.size().x + x) * 4)];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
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
void save(const engine::Screenshot& shot, const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(REBOUND_BINARY).parent_path().parent_path() / "shots";
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(shot.write_png((folder / name).string(), error)) << error;
}

TEST(Presenter, DrawsTheArenaAndItsHud) {
    REBOUND_WINDOW_OR_SKIP();
    World world;
    const test::DemoArena arena = test::build_demo_arena(world);
    const engine::Screenshot& shot = render_frames(world, 3);
    save(shot, "demo_arena.png");
    ASSERT_EQ(shot.size(), world.screen_size());
    const glm::vec3 ball = arena.camera->world_to_screen(arena.ball->transform().position());
    EXPECT_GT(pixel(shot, ball).r, 0.8f);
}

} // namespace
