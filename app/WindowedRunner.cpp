/*
 * Opens a window and runs a session in it one frame at a time, sleeping off whatever part of the
 * frame's time is left. Each frame comes from a FrameDriver, whose step decides whether the loop
 * goes on. Between frames the loop may take a request to watch the last match, which borrows the
 * window and the driver's audio while the driver stands aside. After the loop, the driver's finish
 * gives the exit status and the screenshot is written.
 */
#include "app/WindowedRunner.hpp"

#include "app/FrameDriver.hpp"
#include "app/FramePacing.hpp"
#include "app/MatchControllersAside.hpp"
#include "app/ReplayViewer.hpp"
#include "app/Session.hpp"
#include "platform/ui/ReplayRequests.hpp"

#include <cstdio>

std::unique_ptr<WindowedRunner> WindowedRunner::open(const Options& options, std::string& error) {
    engine::WindowOptions window_options;
    window_options.size = options.size;
    window_options.fullscreen = options.fullscreen;
    auto window = engine::Window::open(window_options, error);
    if (!window)
        return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<WindowedRunner>(new WindowedRunner(std::move(window), options.screenshot));
}

void WindowedRunner::watch_last_match(Session& session, FrameDriver& driver) {
    const engine::Replay* replay = session.last_match();
    if (!replay) {
        std::fprintf(stderr, "rebound: WATCH REPLAY: no replay of the match just ended was kept\n");
        return;
    }
    driver.step_aside();
    // The game's world waits on its result panel, untouched, while the replay's plays beside it.
    {
        // Declared before the run, so it is destroyed after it; the block ends both before the
        // analytics are taken back and the driver steps back in. Those two calls also happen when
        // no run could be opened.
        const MatchControllersAside aside;
        const auto run = ReplayRun::open(ReplayRun::options_for_match(session, *replay), *replay);
        WatchOptions watch;
        watch.leave_after_end = 2.0;
        watch.audio = driver.audio();
        if (run) {
            const WatchOutcome outcome = watch_replay(*m_window, *run, watch);
            std::printf("WATCH REPLAY: %s\n", outcome.verdict.c_str());
            std::fflush(stdout);
        }
    }
    session.take_back_analytics();
    driver.step_back();
}

int WindowedRunner::run(Session& session) {
    if (session.keeps_matches())
        session.world().system<engine::ReplayRequests>().offer_last_match();
    FrameDriverOptions options;
    // The screenshot is read from the driver's last frame after the loop, so frames are kept when
    // one was asked for.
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

    // A session that is already done plays no frame, yet still goes through finish and the
    // screenshot below.
    FrameDriver::Step step = session.done() ? FrameDriver::Step::Ended : FrameDriver::Step::Next;
    while (step == FrameDriver::Step::Next) {
        const double begin = m_window->seconds();
        step = driver->frame(begin);
        // Leaves before the replay request and the sleep, so an ended or failed run does neither.
        if (step != FrameDriver::Step::Next)
            break;
        if (auto* requests = session.world().find_system<engine::ReplayRequests>();
            requests && requests->take_last_match())
            watch_last_match(session, *driver);
        // Holds the target rate where vsync does not (no vsync, or a faster display).
        const int fps = session.world().time().target_frame_rate;
        if (const double wait = frame_pacing::wait_before_next(m_window->seconds() - begin, fps); wait > 0)
            m_window->sleep(wait);
    }
    int status = driver->finish(step == FrameDriver::Step::Failed ? 1 : 0);
    // A screenshot that cannot be written turns even a successful run's status into 1.
    if (!m_screenshot.empty() && !driver->last_frame().write_png(m_screenshot, error)) {
        std::fprintf(stderr, "rebound: --screenshot: %s\n", error.c_str());
        status = 1;
    }
    return status;
}
