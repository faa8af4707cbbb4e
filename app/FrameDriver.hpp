#pragma once
// What the real-time runners (the desktop window, the browser page) share: the presenter on their window,
// the pointer (the device's, unless a script or the bot drives it), the sound device, the render hook that
// draws each world frame, and the body of one frame. A runner keeps only its own loop: when a frame may
// begin, and what ends the run.
//
//   auto driver = FrameDriver::start(session, window, options, error);
//   while (driver->frame(clock_seconds()) == FrameDriver::Step::Next) { wait for the next frame }
//   return driver->finish(0);

#include "app/FramePacing.hpp"
#include "app/KeyShortcuts.hpp"
#include "platform/render/AudioDevice.hpp"
#include "platform/render/Presenter.hpp"
#include "platform/render/Window.hpp"

#include <functional>
#include <memory>
#include <string>

class Session;

struct FrameDriverOptions {
    bool keep_frames = false;         // keep each frame for last_frame() (--screenshot)
    Shortcut escape = Shortcut::Back; // what Esc does
    bool shortcuts = true;            // false: the keys press nothing (a replay plays what was recorded)
    // What F11 does; empty where full screen is not the game's to switch (the browser's own).
    std::function<void(engine::World&)> toggle_full_screen;
    // The sound device opens at open_sound(), not at the start: a page may sound only after the player's
    // first touch, and making its audio costs the start a long pause on a phone.
    bool sound_when_asked = false;
};

class FrameDriver {
public:
    enum class Step {
        Next,  // the run goes on
        Ended, // the session is done, or a quit was asked for
        Failed // the dumps could not be written
    };

    // Sets the frames up on `window`; null with a one-line `error` when no presenter can be made. Without
    // a sound device the game plays on silent, which the world's log says. `session` and `window` must
    // outlive the driver.
    static std::unique_ptr<FrameDriver> start(Session& session, engine::Window& window,
                                              FrameDriverOptions options, std::string& error);
    // The same on a presenter made already (engine::Presenter::Build, with presenter_options()).
    static std::unique_ptr<FrameDriver> start(Session& session, std::unique_ptr<engine::Presenter> presenter,
                                              FrameDriverOptions options);
    // What the presenter of `session` is made with.
    static engine::PresenterOptions presenter_options(Session& session, const FrameDriverOptions& options);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // One frame begun at `begin_seconds` of the runner's clock: window events and keys, then one world
    // frame (drawn in its render phase) handed the real time since the previous frame began, in whole
    // ticks (see FramePacing.hpp; 1/60 s for the first), then the session's dumps.
    Step frame(double begin_seconds);
    // When the previous frame began, in seconds of the runner's clock; negative before the first.
    double last_begin() const { return m_last_begin; }
    // Forgets when the previous frame began: the next frame is handed the previous frame's time again.
    // For a clock that stood still meanwhile (a hidden page runs no frames).
    void forget_last_begin() { m_last_begin = -1.0; }

    // Opens the sound device, where it is not open yet (see FrameDriverOptions::sound_when_asked).
    void open_sound();

    // Something else takes the window a while (a replay watched): this run's sound stops until
    // step_back(), which plays it again; the next frame is then handed the previous frame's time, as if
    // no time passed. Meanwhile the other may play through audio(), the run's device (null: none).
    void step_aside();
    void step_back();
    engine::AudioDevice* audio() { return m_audio.get(); }

    // Ends the run: no more drawing, the sound device closed, the last dump written and the store saved.
    // Returns `status`, or 1 when the session cannot finish.
    int finish(int status);
    // The last frame drawn; empty unless frames are kept.
    const engine::Screenshot& last_frame() const { return m_presenter->last_frame(); }

private:
    FrameDriver(Session& session, std::unique_ptr<engine::Presenter> presenter, FrameDriverOptions options);
    void apply_key(engine::World& world, engine::Key key);
    void close_output();

    Session& m_session;
    std::unique_ptr<engine::Presenter> m_presenter;
    std::unique_ptr<engine::AudioDevice> m_audio;
    FrameDriverOptions m_options;
    bool m_scripted = false;      // a script steps the frames, whatever the clock says
    bool m_drawing = false;       // the render hook is set and the sound runs
    bool m_said_silent = false;   // the log has said there is no sound device
    double m_frame_seconds = 0.0; // the real duration handed to the frame being run
    frame_pacing::FrameTicks m_ticks;
    double m_last_begin = -1.0;
};
