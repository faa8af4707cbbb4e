// The cost of drawing one frame of the game scene at 540 x 960 (or `--size WxH`, a tall phone's
// 1080x2400 say): the world and its UI through the presenter, finished on the GL (glFinish), in whatever
// GL the display offers; CI runs it under Xvfb with Mesa's software GL. The frame drawn is one of play on
// the first regular level, three seconds after the autoplay bot has started the match, so characters,
// ball, trail, crowd and HUD are all on screen. Without a display it says so and exits cleanly.
//
//   xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 build/release/bench/render_frame
//   xvfb-run -a -s "-screen 0 1280x2600x24" env LIBGL_ALWAYS_SOFTWARE=1 build/release/bench/render_frame
//       --size 1080x2400

#include "GameRun.hpp"
#include "game/looks/GameLooks.hpp"
#include "platform/render/Gl.hpp"
#include "platform/render/Presenter.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

struct Stage {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Presenter> presenter;
    std::unique_ptr<Session> session;
};

Stage& stage() {
    static Stage s;
    return s;
}

void DrawFrame(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) {
        s.presenter->render(s.session->world(), static_cast<float>(engine::World::headless_frame_seconds));
        engine::glFinish();
    }
}
BENCHMARK(DrawFrame)->Unit(benchmark::kMillisecond);

// Takes `--size WxH` (or `--size=WxH`) out of the arguments; false on a malformed size.
bool take_size(int& argc, char** argv, glm::ivec2& size) {
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        int used = 1;
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            value = argv[i + 1];
            used = 2;
        } else if (std::strncmp(argv[i], "--size=", 7) == 0) {
            value = argv[i] + 7;
        } else {
            continue;
        }
        char rest = 0;
        if (std::sscanf(value, "%dx%d%c", &size.x, &size.y, &rest) != 2 || size.x < 1 || size.y < 1)
            return false;
        for (int j = i; j + used <= argc; ++j)
            argv[j] = argv[j + used];
        argc -= used;
        return true;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    engine::WindowOptions options;
    if (!take_size(argc, argv, options.size)) {
        std::fprintf(stderr, "render_frame: --size takes WIDTHxHEIGHT, as 1080x2400\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("size",
                                std::to_string(options.size.x) + "x" + std::to_string(options.size.y));
    Stage& s = stage();
    std::string error;
    options.vsync = false;
    s.window = engine::Window::open(options, error);
    if (!s.window) {
        std::printf("render_frame: skipped, %s\n", error.c_str());
        return 0;
    }
    engine::PresenterOptions presenter_options;
    presenter_options.looks = game_looks();
    s.presenter = engine::Presenter::create(*s.window, presenter_options, error);
    if (!s.presenter) {
        std::printf("render_frame: %s\n", error.c_str());
        return 1;
    }
    constexpr std::int64_t warm_up = 1 + 120 + 120 + 180; // start panel, countdown, three seconds of play
    s.session = Session::open(bench::headless_options(0, warm_up));
    if (!s.session)
        return 1;
    engine::World& world = s.session->world();
    world.set_screen_size(s.window->drawable_size());
    while (!s.session->done())
        world.tick(engine::World::headless_frame_seconds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
