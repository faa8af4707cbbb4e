// The cost of drawing one frame of the game scene at 540 x 960: the world and its UI through the
// presenter, finished on the GL (glFinish), in whatever GL the display offers; CI runs it under Xvfb with
// Mesa's software GL. Until the game scene exists the render tests' stand-in arena is drawn instead.
// Without a display it says so and exits cleanly.
//
//   xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 build/release/bench/render_frame

#include "game/RegisterGame.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/Assets.hpp"
#include "platform/graphics/Builtins.hpp"
#include "platform/render/Presenter.hpp"
#include "studio/RegisterStudio.hpp"
#include "tests/support/DemoArena.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <epoxy/gl.h>
#include <filesystem>

namespace {

struct Stage {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Presenter> presenter;
    std::unique_ptr<engine::Assets> assets;
    std::unique_ptr<engine::World> world;
    std::string scene;
};

// The game scene from the source tree's assets, after a second of play so everything has started.
bool load_game_scene(Stage& stage) {
    const std::filesystem::path assets = std::filesystem::path(REBOUND_SOURCE_DIR) / "assets";
    if (!std::filesystem::exists(assets / "scenes" / "game.json"))
        return false;
    engine::ComponentRegistry& components = engine::component_registry();
    engine::MethodRegistry& methods = engine::method_registry();
    engine::register_builtin_components(components);
    register_game_components(components, methods);
    Morvane::register_studio_components(components, methods);
    stage.assets = std::make_unique<engine::Assets>(assets, components, methods);
    engine::DataErrors errors;
    if (!stage.assets->load_project(errors))
        return false;
    stage.assets->attach(*stage.world);
    return stage.world->load_scene("game");
}

Stage& stage() {
    static Stage s;
    return s;
}

void DrawFrame(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) {
        s.presenter->render(*s.world, static_cast<float>(engine::World::headless_frame_seconds));
        glFinish();
    }
    state.SetLabel(s.scene);
}
BENCHMARK(DrawFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Stage& s = stage();
    std::string error;
    engine::WindowOptions options;
    options.vsync = false;
    s.window = engine::Window::open(options, error);
    if (!s.window) {
        std::printf("render_frame: skipped, %s\n", error.c_str());
        return 0;
    }
    s.presenter = engine::Presenter::create(*s.window, engine::PresenterOptions{}, error);
    if (!s.presenter) {
        std::printf("render_frame: %s\n", error.c_str());
        return 1;
    }
    s.world = std::make_unique<engine::World>(7);
    s.world->set_screen_size(s.window->drawable_size());
    s.scene = "game scene";
    if (!load_game_scene(s)) {
        s.world = std::make_unique<engine::World>(7);
        s.world->set_screen_size(s.window->drawable_size());
        test::build_demo_arena(*s.world);
        s.scene = "stand-in arena";
    }
    for (int i = 0; i < 60; ++i)
        s.world->tick();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
