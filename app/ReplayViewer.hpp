#pragma once
// Watches a replay in a window: the replay's frames paced to real time at the speed the controls ask
// for (PlaybackControls.hpp), drawn with the controls over them; the mouse and finger work the controls
// only, never the game, and the keys work the controls. Seeking plays without drawing, and without sound,
// which starts again where the replay lands. Watching ends with BACK, Esc or the window's close, once
// `stop_at` is shown, or a while after the end when asked to.
//
// The session's world is drawn by a presenter of its own, made again whenever the run starts a new
// session: nothing of an old world's presentation (its animations, its panels' pop-ins) is kept.
//
// A desktop window watches in a loop of its own (watch_replay); a page, whose frames the browser calls,
// runs one ReplayWatch::frame() an animation frame.

#include "app/PlaybackControls.hpp"
#include "app/ReplayRun.hpp"
#include "platform/render/AudioDevice.hpp"
#include "platform/render/Presenter.hpp"
#include "platform/render/Window.hpp"

#include <functional>
#include <optional>
#include <string>

struct WatchOptions {
    std::optional<std::int64_t> stop_at; // end once this frame is shown
    double speed = 1.0;                  // the speed watching starts at
    std::string screenshot;              // a PNG of the last frame shown; empty for none
    // Ends watching this many real seconds after the end is shown (the verdict seen); none: it holds.
    std::optional<double> leave_after_end;
    // Where the replay can be shared (a page), the controls offer SHARE, which hands it the replay.
    std::function<void(const engine::Replay&)> share;
    // The device to play the replay's sound through (the run's, set aside meanwhile); null: a device
    // of its own.
    engine::AudioDevice* audio = nullptr;
};

struct WatchOutcome {
    bool failed = false;  // no presenter could be made, or the screenshot could not be written
    bool checked = false; // the replay was played to its end, and checked there
    bool exact = false;
    std::string verdict; // the check's line, or how far the replay was watched
};

// Watching one replay, a frame at a time: begin(), then frame() until it says watching ended, then
// finish(). `window` and `run` must outlive it.
class ReplayWatch {
public:
    ReplayWatch(engine::Window& window, ReplayRun& run, WatchOptions options);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // Plays unseen to where watching starts and sets the drawing and the sound up; false when it
    // cannot (the outcome says so), and watching is over.
    bool begin();
    // One frame of watching begun at `begin_seconds` of the window's clock: the controls' input, the
    // replay's frames for the real time passed, the check at the end, the drawing. False once watching
    // ends.
    bool frame(double begin_seconds);
    // The next frame is handed one frame's time, as if none passed meanwhile (a hidden page).
    void forget_last_begin() { m_last_begin = -1.0; }
    double last_begin() const { return m_last_begin; }
    // How watching goes so far: checked (with its verdict) once the end was played.
    const WatchOutcome& outcome() const { return m_outcome; }
    // How watching went; the screenshot, if asked for, is written now.
    WatchOutcome finish();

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
    WatchOptions m_options;
    PlaybackControls m_controls;
    std::unique_ptr<engine::Presenter> m_presenter;
    std::unique_ptr<engine::AudioDevice> m_own_audio;
    engine::AudioDevice* m_audio = nullptr; // the options' device, or its own; null: silent
    bool m_sounding = false;                // the device plays the run's session's mixer
    std::uint64_t m_shown_start = 0;        // the run's session the presenter draws
    WatchOutcome m_outcome;
    double m_last_begin = -1.0;
    double m_at_end_seconds = 0.0; // real seconds the end has been shown for
};

// Watches the replay in `window` until watching ends, paced to the world's frame rate.
WatchOutcome watch_replay(engine::Window& window, ReplayRun& run, const WatchOptions& options);
