/*
 * Shows a replay run in a window with playback controls drawn over it. Each pass of the loop in
 * watch_replay calls frame, which reads the input, turns it into requests that may seek, steps the
 * run as far as the elapsed time asks, and draws. The presenter and the sound output belong to one
 * session, so both have to be renewed whenever a seek back replaces it. The verdict and any
 * failure gather in m_outcome, which finish returns.
 */
#include "app/ReplayViewer.hpp"

#include "app/FramePacing.hpp"
#include "game/looks/GameLooks.hpp"
#include "platform/services/Sound.hpp"
#include "platform/ui/ScreenLayout.hpp"

#include <cstdio>

ReplayWatch::ReplayWatch(engine::Window& window, ReplayRun& run, WatchOptions options)
    : m_window(window), m_run(run), m_options(std::move(options)),
      m_controls(run.first_frame(), run.last_frame(), run.goal_frames()) {
    // Reads m_options, since the parameter has been moved from.
    m_controls.set_speed(m_options.speed);
    m_controls.set_shareable(static_cast<bool>(m_options.share));
    m_audio = m_options.audio;
}

ReplayWatch::~ReplayWatch() {
    // The device calls into the session's mixer and may belong to the caller, so it has to be
    // stopped while the session is still there.
    stop_sound();
}

// Builds a presenter for the run's current session, whose own layout sets the scaler. It is called
// once at the start and again for each new session.
bool ReplayWatch::show_session(std::string& error) {
    engine::World& world = m_run.session().world();
    engine::PresenterOptions presenter_options;
    presenter_options.scaler = world.system<engine::ScreenLayout>().scaler;
    presenter_options.looks = game_looks();
    // Frames are kept only when finish will have to write the last one out.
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
    // Noted only on success; frame compares it with the run's count to see that the session has
    // changed.
    m_shown_start = m_run.starts();
    return true;
}

// One device, opened once, serves each session the run starts in turn.
void ReplayWatch::start_sound() {
    // Does nothing when already sounding or when there is no device, so callers need not check.
    if (m_sounding || !m_audio)
        return;
    m_audio->start(m_run.session().world().system<engine::Sound>().start_output(m_audio->sample_rate()));
    m_sounding = true;
}

void ReplayWatch::stop_sound() {
    // The flag also guards the session: after a failed seek there is none, and the destructor's
    // call must return here before it asks for one.
    if (!m_sounding)
        return;
    m_audio->stop(); // no callback runs on the mixer once this returns: it may go
    m_run.session().world().system<engine::Sound>().stop_output();
    m_sounding = false;
}

bool ReplayWatch::seek(std::int64_t frame) {
    // Nothing is heard of the frames played on the way, and an old session's mixer goes with it.
    stop_sound();
    if (!m_run.seek(frame)) {
        m_outcome.failed = true;
        return false;
    }
    start_sound();
    return true;
}

// Carries out one request from the controls. False ends the watch, either because the viewer goes
// back or because a seek failed.
bool ReplayWatch::apply(const PlaybackControls::Request& request) {
    if (request.back)
        return false;
    if (request.share && m_options.share)
        m_options.share(m_run.replay());
    // A seek to the frame already shown is skipped, which spares the sound a stop and a start.
    if (request.seek && *request.seek != m_run.frame())
        return seek(*request.seek);
    return true;
}

void ReplayWatch::check_at_end() {
    // Checked once only: after seeking back and reaching the end again, the first verdict stands.
    if (m_outcome.checked || !m_run.at_end())
        return;
    m_outcome.checked = true;
    m_outcome.verdict = m_run.session().player()->verdict(m_run.session().world(), m_outcome.exact);
    m_controls.set_verdict(m_outcome.verdict, m_outcome.exact);
}

bool ReplayWatch::begin() {
    std::string error;
    // Moves to the starting frame before there is a picture or sound, so the frames on the way are
    // neither seen nor heard. It goes forward only, so the session stays the same.
    if (m_run.first_frame() > m_run.frame() && !m_run.seek(m_run.first_frame())) {
        m_outcome.failed = true;
        return false;
    }
    if (!show_session(error)) {
        std::fprintf(stderr, "rebound replay: %s\n", error.c_str());
        m_outcome.failed = true;
        return false;
    }
    if (!m_audio) {
        m_own_audio = engine::AudioDevice::open(error); // none: the replay plays silent
        m_audio = m_own_audio.get();
    }
    start_sound();
    return true;
}

bool ReplayWatch::frame(double begin_seconds) {
    // The first pass has no earlier one to measure from and counts as one fixed frame.
    const double elapsed = m_last_begin < 0.0 ? engine::World::headless_frame_seconds
                                              : frame_pacing::real_seconds(begin_seconds - m_last_begin);
    m_last_begin = begin_seconds;

    // Good only until the input below is handled: a seek may replace the session, so later steps
    // ask the run for its world again.
    engine::World& world = m_run.session().world();
    m_presenter->pump_events(world);
    if (world.quit_requested())
        return false;
    const glm::ivec2 screen = m_window.drawable_size();
    // Once a request ends the watch, the && skips the remaining ones together with their
    // m_run.frame(), which needs a session that a failed seek no longer has.
    bool watching = true;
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
        return false;
    // The stops are tested before every step: with 3 frames due, stop_at 100 and the run at 99,
    // one frame is played.
    for (int frames = m_controls.frames_for(elapsed);
         frames > 0 && !m_run.at_end() && !(m_options.stop_at && m_run.frame() >= *m_options.stop_at);
         --frames)
        m_run.step();
    // Before drawing, so the overlay already has the verdict in the pass that reaches the end.
    check_at_end();

    std::string error;
    // Several seeks in one pass cost a single new presenter, made here before anything is drawn
    // from the new world.
    if (m_run.starts() != m_shown_start && !show_session(error)) {
        std::fprintf(stderr, "rebound replay: %s\n", error.c_str());
        m_outcome.failed = true;
        return false;
    }
    m_presenter->render(m_run.session().world(), static_cast<float>(elapsed));
    // Tested after drawing, so the frame asked for is on screen and is the one a screenshot takes.
    if (m_options.stop_at && m_run.frame() >= *m_options.stop_at)
        return false;
    // Counts time spent at the end, including the pass that gets there, and falls back to 0 when
    // the viewer seeks away. With passes of 0.5 s and a limit of 2, the fourth one leaves.
    m_at_end_seconds = m_run.at_end() ? m_at_end_seconds + elapsed : 0.0;
    return !(m_options.leave_after_end && m_at_end_seconds >= *m_options.leave_after_end);
}

WatchOutcome ReplayWatch::finish() {
    if (!m_outcome.checked)
        m_outcome.verdict = "stopped at frame " + std::to_string(m_run.frame()) + " of " +
                            std::to_string(m_run.last_frame()) + ": not checked to the end";
    std::string error;
    // There is no presenter if beginning failed before one was made. A picture that cannot be
    // written marks the outcome failed but leaves the verdict as it is.
    if (m_presenter && !m_options.screenshot.empty() &&
        !m_presenter->last_frame().write_png(m_options.screenshot, error)) {
        std::fprintf(stderr, "rebound replay: --screenshot: %s\n", error.c_str());
        m_outcome.failed = true;
    }
    return m_outcome;
}

WatchOutcome watch_replay(engine::Window& window, ReplayRun& run, const WatchOptions& options) {
    ReplayWatch watch(window, run, options);
    if (!watch.begin())
        return watch.finish();
    for (;;) {
        // Taken before the work, so the wait below covers only what is left of the frame's time.
        const double begin = window.seconds();
        if (!watch.frame(begin))
            break;
        // Asked anew in each pass, as a seek may have changed the session. A pass that lost its
        // session has already left the loop.
        const int fps = run.session().world().time().target_frame_rate;
        if (const double wait = frame_pacing::wait_before_next(window.seconds() - begin, fps); wait > 0)
            window.sleep(wait);
    }
    return watch.finish();
}
