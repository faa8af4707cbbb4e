#include "app/WindowedRunner.hpp"

#include "app/FrameDriver.hpp"
#include "app/FramePacing.hpp"
#include "app/Session.hpp"

#include <cstdio>

std::unique_ptr<WindowedRunner> WindowedRunner::open(const Options& options, std::string& error) {
    engine::WindowOptions window_options;
    window_options.size = options.size;
    window_options.fullscreen = options.fullscreen;
    auto window = engine::Window::open(window_options, error);
    if (!window)
        return nullptr;
    return std::unique_ptr<WindowedRunner>(new WindowedRunner(std::move(window), options.screenshot));
}

int WindowedRunner::run(Session& session) {
    FrameDriverOptions options;
    options.keep_frames = !m_screenshot.empty();
    options.shortcuts = session.player() == nullptr;
    options.toggle_full_screen = [this](engine::World& world) {
        if (!m_window->set_fullscreen(!m_window->fullscreen()))
            world.log().line("window: full screen refused");
    };
    std::string error;
    const auto driver = FrameDriver::start(session, *m_window, std::move(options), error);
    if (!driver) {
        std::fprintf(stderr, "rebound: %s\n", error.c_str());
        return 1;
    }

    FrameDriver::Step step = session.done() ? FrameDriver::Step::Ended : FrameDriver::Step::Next;
    while (step == FrameDriver::Step::Next) {
        const double begin = m_window->seconds();
        step = driver->frame(begin);
        if (step != FrameDriver::Step::Next)
            break;
        // Holds the target rate where vsync does not (no vsync, or a faster display).
        const int fps = session.world().time().target_frame_rate;
        if (const double wait = frame_pacing::wait_before_next(m_window->seconds() - begin, fps); wait > 0)
            m_window->sleep(wait);
    }
    int status = driver->finish(step == FrameDriver::Step::Failed ? 1 : 0);
    if (!m_screenshot.empty() && !driver->last_frame().write_png(m_screenshot, error)) {
        std::fprintf(stderr, "rebound: --screenshot: %s\n", error.c_str());
        status = 1;
    }
    return status;
}
