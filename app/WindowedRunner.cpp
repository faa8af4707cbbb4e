/*
 * Drives a session's world from a window, one loop pass per frame: pump events, apply the pressed
 * keys, tick the world, let the session judge the frame, then sleep and measure. Drawing happens
 * inside the tick, through a render hook that calls the presenter. The measured length of one pass
 * becomes the time step of the next. After the loop the hook, the audio device and the mixer
 * output are taken down in that order, before the session finishes.
 */
#include "app/WindowedRunner.hpp"

#include "app/FramePacing.hpp"
#include "app/KeyShortcuts.hpp"
#include "app/Session.hpp"
#include "game/looks/GameLooks.hpp"
#include "platform/render/AudioDevice.hpp"
#include "platform/services/Sound.hpp"
#include "platform/ui/ScreenLayout.hpp"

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

void WindowedRunner::apply_key(engine::World& world, engine::Key key) {
    switch (key) {
    case engine::Key::Space:
    case engine::Key::Enter:
        apply_shortcut(world, Shortcut::Primary);
        return;
    case engine::Key::Escape:
        apply_shortcut(world, Shortcut::Back);
        return;
    case engine::Key::P:
        apply_shortcut(world, Shortcut::Pause);
        return;
    case engine::Key::F11:
        // A refused switch is only logged; the run goes on.
        if (!m_window->set_fullscreen(!m_window->fullscreen()))
            world.log().line("window: full screen refused");
        return;
    }
}

int WindowedRunner::run(Session& session) {
    engine::World& world = session.world();
    engine::PresenterOptions options;
    options.scaler = world.system<engine::ScreenLayout>().scaler;
    options.looks = game_looks();
    // Frames are kept only when a screenshot is wanted, because last_frame() is read after the
    // loop has ended.
    options.keep_frames = !m_screenshot.empty();
    std::string error;
    const auto presenter = engine::Presenter::create(*m_window, options, error);
    if (!presenter) {
        std::fprintf(stderr, "rebound: %s\n", error.c_str());
        return 1;
    }
    // A script, where one is given, is the pointer; otherwise the mouse and the finger are. The pacing of
    // either is in FramePacing.hpp.
    const bool scripted = world.system<engine::Pointer>().source() != nullptr;
    if (!scripted)
        presenter->use_device_pointer(world);

    // Sound plays on the device's own thread; without a device the game plays on silent.
    engine::Sound& sound = world.system<engine::Sound>();
    std::unique_ptr<engine::AudioDevice> audio = engine::AudioDevice::open(error);
    if (audio)
        audio->start(sound.start_output(audio->sample_rate()));
    else
        world.log().line("sound: " + error + "; playing without sound");

    // The first tick has no measured pass before it, so it takes the headless step.
    double frame_seconds = engine::World::headless_frame_seconds;
    // Captures frame_seconds by reference, so each render gets the step its own tick was given.
    world.set_render_hook([&](engine::World& w) { presenter->render(w, static_cast<float>(frame_seconds)); });
    double last = m_window->seconds();
    int status = 0;
    while (!session.done()) {
        presenter->pump_events(world);
        for (const engine::Key key : presenter->pressed_keys())
            apply_key(world, key);
        // Tested before the tick, so a quit asked for by a key ends the run without another frame.
        if (world.quit_requested())
            break;
        world.tick(frame_seconds);
        // A failed frame sets the status but still leaves through the teardown below.
        if (!session.after_frame()) {
            status = 1;
            break;
        }
        // Holds the target rate where vsync does not (no vsync, or a faster display).
        const double spent = m_window->seconds() - last;
        if (const double wait = frame_pacing::wait_before_next(spent, world.time().target_frame_rate);
            wait > 0)
            m_window->sleep(wait);
        // Read again after the sleep, so the next step includes the time waited.
        const double now = m_window->seconds();
        frame_seconds = frame_pacing::frame_seconds(now - last, scripted);
        last = now;
    }
    // The hook refers to locals of this function and must not outlive them.
    world.set_render_hook(nullptr);
    audio.reset(); // no callback runs once the device is closed: the mixer may go
    sound.stop_output();
    if (!session.finish())
        status = 1;
    if (!m_screenshot.empty() && !presenter->last_frame().write_png(m_screenshot, error)) {
        std::fprintf(stderr, "rebound: --screenshot: %s\n", error.c_str());
        status = 1;
    }
    return status;
}
