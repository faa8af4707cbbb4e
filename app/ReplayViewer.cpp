#include "app/ReplayViewer.hpp"

#include "app/FramePacing.hpp"
#include "app/PlaybackControls.hpp"
#include "game/looks/GameLooks.hpp"
#include "platform/render/AudioDevice.hpp"
#include "platform/render/Presenter.hpp"
#include "platform/services/Sound.hpp"
#include "platform/ui/ScreenLayout.hpp"

#include <cstdio>

namespace {

class Viewer {
public:
    Viewer(engine::Window& window, ReplayRun& run, const WatchOptions& options)
        : m_window(window), m_run(run), m_options(options),
          m_controls(run.first_frame(), run.last_frame(), run.goal_frames()) {
        m_controls.set_speed(options.speed);
    }
    ~Viewer() { stop_sound(); }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    WatchOutcome watch();

private:
    bool show_session(std::string& error);
    void start_sound();
    void stop_sound();
    // Applies what a control asked for; false when watching ends.
    bool apply(const PlaybackControls::Request& request);
    // False when the replay could not start again, which ends watching.
    bool seek(std::int64_t frame);
    void check_at_end();

    engine::Window& m_window;
    ReplayRun& m_run;
    const WatchOptions& m_options;
    PlaybackControls m_controls;
    std::unique_ptr<engine::Presenter> m_presenter;
    std::unique_ptr<engine::AudioDevice> m_audio;
    std::uint64_t m_shown_start = 0; // the run's session the presenter draws
    WatchOutcome m_outcome;
};

bool Viewer::show_session(std::string& error) {
    engine::World& world = m_run.session().world();
    engine::PresenterOptions presenter_options;
    presenter_options.scaler = world.system<engine::ScreenLayout>().scaler;
    presenter_options.looks = game_looks();
    presenter_options.keep_frames = !m_options.screenshot.empty();
    m_presenter = engine::Presenter::create(m_window, presenter_options, error);
    if (!m_presenter)
        return false;
    if (!m_presenter->set_overlay(
            [this](engine::UiPainter& painter, glm::ivec2 screen) {
                m_controls.paint(painter, screen, m_run.frame());
            },
            error))
        return false;
    m_shown_start = m_run.starts();
    return true;
}

void Viewer::start_sound() {
    if (m_audio)
        return;
    std::string error;
    m_audio = engine::AudioDevice::open(error);
    if (m_audio)
        m_audio->start(m_run.session().world().system<engine::Sound>().start_output(m_audio->sample_rate()));
}

void Viewer::stop_sound() {
    if (!m_audio)
        return;
    m_audio.reset(); // no callback runs once the device is closed: the mixer may go
    m_run.session().world().system<engine::Sound>().stop_output();
}

bool Viewer::seek(std::int64_t frame) {
    // Nothing is heard of the frames played on the way, and an old session's mixer goes with it.
    stop_sound();
    if (!m_run.seek(frame)) {
        m_outcome.failed = true;
        return false;
    }
    start_sound();
    return true;
}

bool Viewer::apply(const PlaybackControls::Request& request) {
    if (request.back)
        return false;
    if (request.seek && *request.seek != m_run.frame())
        return seek(*request.seek);
    return true;
}

void Viewer::check_at_end() {
    if (m_outcome.checked || !m_run.at_end())
        return;
    m_outcome.checked = true;
    m_outcome.verdict = m_run.session().player()->verdict(m_run.session().world(), m_outcome.exact);
    m_controls.set_verdict(m_outcome.verdict, m_outcome.exact);
}

WatchOutcome Viewer::watch() {
    std::string error;
    if (m_run.first_frame() > m_run.frame() && !m_run.seek(m_run.first_frame())) {
        m_outcome.failed = true;
        return m_outcome;
    }
    if (!show_session(error)) {
        std::fprintf(stderr, "rebound replay: %s\n", error.c_str());
        m_outcome.failed = true;
        return m_outcome;
    }
    start_sound();
    double last_begin = -1.0;
    double at_end_seconds = 0.0; // real seconds the end has been shown for
    bool watching = true;
    while (watching) {
        const double begin = m_window.seconds();
        const double elapsed = last_begin < 0.0 ? engine::World::headless_frame_seconds
                                                : frame_pacing::real_seconds(begin - last_begin);
        last_begin = begin;

        engine::World& world = m_run.session().world();
        m_presenter->pump_events(world);
        if (world.quit_requested())
            break;
        const glm::ivec2 screen = m_window.drawable_size();
        for (const engine::Key key : m_presenter->pressed_keys())
            watching = watching && apply(m_controls.key(key, m_run.frame()));
        for (const engine::DeviceInput::Event& event : m_presenter->take_device_events()) {
            using Kind = engine::DeviceInput::Kind;
            if (event.kind == Kind::Down)
                watching = watching && apply(m_controls.press(event.at, screen, m_run.frame()));
            else if (event.kind == Kind::Move)
                m_controls.drag(event.at, screen);
            else
                watching = watching && apply(m_controls.release(event.at, screen));
        }
        if (!watching)
            break;
        for (int frames = m_controls.frames_for(elapsed);
             frames > 0 && !m_run.at_end() && !(m_options.stop_at && m_run.frame() >= *m_options.stop_at);
             --frames)
            m_run.step();
        check_at_end();

        if (m_run.starts() != m_shown_start && !show_session(error)) {
            std::fprintf(stderr, "rebound replay: %s\n", error.c_str());
            m_outcome.failed = true;
            return m_outcome;
        }
        m_presenter->render(m_run.session().world(), static_cast<float>(elapsed));
        if (m_options.stop_at && m_run.frame() >= *m_options.stop_at)
            break;
        at_end_seconds = m_run.at_end() ? at_end_seconds + elapsed : 0.0;
        if (m_options.leave_after_end && at_end_seconds >= *m_options.leave_after_end)
            break;
        const int fps = m_run.session().world().time().target_frame_rate;
        if (const double wait = frame_pacing::wait_before_next(m_window.seconds() - begin, fps); wait > 0)
            m_window.sleep(wait);
    }
    if (!m_outcome.checked)
        m_outcome.verdict = "stopped at frame " + std::to_string(m_run.frame()) + " of " +
                            std::to_string(m_run.last_frame()) + ": not checked to the end";
    if (!m_options.screenshot.empty() && !m_presenter->last_frame().write_png(m_options.screenshot, error)) {
        std::fprintf(stderr, "rebound replay: --screenshot: %s\n", error.c_str());
        m_outcome.failed = true;
    }
    return m_outcome;
}

} // namespace

WatchOutcome watch_replay(engine::Window& window, ReplayRun& run, const WatchOptions& options) {
    Viewer viewer(window, run, options);
    return viewer.watch();
}
