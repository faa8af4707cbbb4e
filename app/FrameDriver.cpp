/*
 * Joins a session's world to a presenter and a sound device for as long as the driver lives. Each
 * frame takes in events and keys, settles how long the frame lasts, then ticks the world, whose
 * render hook calls back into the presenter with that same length. The hook and the sound output
 * both reach into objects owned here or by the world, so close_output undoes them in a fixed
 * order, from finish or, failing that, from the destructor.
 */
#include "app/FrameDriver.hpp"

#include "app/FramePacing.hpp"
#include "app/Session.hpp"
#include "game/looks/GameLooks.hpp"
#include "platform/services/Sound.hpp"
#include "platform/ui/ScreenLayout.hpp"

#include <utility>

std::unique_ptr<FrameDriver> FrameDriver::start(Session& session, engine::Window& window,
                                                FrameDriverOptions options, std::string& error) {
    auto presenter = engine::Presenter::create(window, presenter_options(session, options), error);
    if (!presenter)
        return nullptr;
    // The options are moved only now, after presenter_options has read them.
    return start(session, std::move(presenter), std::move(options));
}

std::unique_ptr<FrameDriver> FrameDriver::start(Session& session,
                                                std::unique_ptr<engine::Presenter> presenter,
                                                FrameDriverOptions options) {
    return std::unique_ptr<FrameDriver>(new FrameDriver(session, std::move(presenter), std::move(options)));
}

engine::PresenterOptions FrameDriver::presenter_options(Session& session, const FrameDriverOptions& options) {
    engine::PresenterOptions presenter_options;
    presenter_options.scaler = session.world().system<engine::ScreenLayout>().scaler;
    presenter_options.looks = game_looks();
    presenter_options.keep_frames = options.keep_frames;
    return presenter_options;
}

FrameDriver::FrameDriver(Session& session, std::unique_ptr<engine::Presenter> presenter,
                         FrameDriverOptions options)
    : m_session(session), m_presenter(std::move(presenter)), m_options(std::move(options)) {
    engine::World& world = session.world();
    // The screen shows the world: cameras take the views the game fits to its shape.
    world.set_fitted_views(true);
    // A script, where one is given, is the pointer; otherwise the mouse and the finger are.
    m_scripted = world.system<engine::Pointer>().source() != nullptr;
    if (!m_scripted)
        m_presenter->use_device_pointer(world);

    // Set before open_sound, which does nothing while this is false.
    m_drawing = true;
    if (!m_options.sound_when_asked)
        open_sound();

    // The hook reads m_frame_seconds when it draws, not now, so each frame is drawn with its own
    // length. It holds `this`, so it must be removed before the driver goes.
    m_frame_seconds = engine::World::headless_frame_seconds;
    world.set_render_hook(
        [this](engine::World& w) { m_presenter->render(w, static_cast<float>(m_frame_seconds)); });
}

FrameDriver::~FrameDriver() {
    close_output();
}

FrameDriver::Step FrameDriver::frame(double begin_seconds) {
    // With no previous begin the length is left alone: 1/60 s at the start, or the last frame's
    // after forget_last_begin. Otherwise a gap of 0.034 s, say, goes through m_ticks to become
    // whole ticks.
    if (m_last_begin >= 0.0)
        m_frame_seconds =
            m_scripted ? engine::World::headless_frame_seconds : m_ticks.next(begin_seconds - m_last_begin);
    m_last_begin = begin_seconds;

    engine::World& world = m_session.world();
    m_presenter->pump_events(world);
    for (const engine::Key key : m_presenter->pressed_keys())
        if (m_options.shortcuts)
            apply_key(world, key);
    // Asked after the keys are applied, so an Esc that quits ends the run without another tick.
    if (world.quit_requested())
        return Step::Ended;
    // The session may replace the length; storing its answer keeps the drawing and the tick on the
    // same time.
    m_frame_seconds = m_session.before_frame(m_frame_seconds);
    world.tick(m_frame_seconds);
    // Checked before done(), so a failure on the last frame is reported as Failed and not as
    // Ended.
    if (!m_session.after_frame())
        return Step::Failed;
    return m_session.done() ? Step::Ended : Step::Next;
}

void FrameDriver::apply_key(engine::World& world, engine::Key key) {
    switch (key) {
    case engine::Key::Space:
    case engine::Key::Enter:
        apply_shortcut(world, Shortcut::Primary);
        return;
    case engine::Key::Escape:
        apply_shortcut(world, m_options.escape);
        return;
    case engine::Key::P:
        apply_shortcut(world, Shortcut::Pause);
        return;
    case engine::Key::F11:
        // Calling an empty std::function would throw, so F11 does nothing when none was given.
        if (m_options.toggle_full_screen)
            m_options.toggle_full_screen(world);
        return;
    default: // the replay controls' keys
        return;
    }
}

// The device stops before the output it plays from. It stays open, so audio() can still hand it
// out.
void FrameDriver::step_aside() {
    if (m_audio)
        m_audio->stop();
    m_session.world().system<engine::Sound>().stop_output();
}

void FrameDriver::step_back() {
    if (m_audio)
        m_audio->start(m_session.world().system<engine::Sound>().start_output(m_audio->sample_rate()));
    forget_last_begin();
}

// Output closes before the session finishes, and a failed finish overrides even a `status` of 0.
int FrameDriver::finish(int status) {
    close_output();
    if (!m_session.finish())
        status = 1;
    return status;
}

void FrameDriver::open_sound() {
    // Sound plays on the device's own thread (in a page, Web Audio, which starts at the first touch).
    if (m_audio || !m_drawing) // open already, or the run has finished
        return;
    engine::World& world = m_session.world();
    engine::Sound& sound = world.system<engine::Sound>();
    std::string error;
    // After a failure m_audio stays null, so a later call tries the device again, but
    // m_said_silent lets the log line through only once.
    m_audio = engine::AudioDevice::open(error);
    if (m_audio)
        m_audio->start(sound.start_output(m_audio->sample_rate()));
    else if (!std::exchange(m_said_silent, true))
        world.log().line("sound: " + error + "; playing without sound");
}

// Clearing m_drawing makes a second call do nothing, as when the destructor follows finish, and
// keeps open_sound from reopening the device.
void FrameDriver::close_output() {
    if (!m_drawing)
        return;
    m_drawing = false;
    engine::World& world = m_session.world();
    world.set_render_hook(nullptr);
    m_audio.reset(); // no callback runs once the device is closed: the mixer may go
    world.system<engine::Sound>().stop_output();
}
