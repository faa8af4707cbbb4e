#pragma once
// Watches a replay in a window: the replay's frames paced to real time at the speed the controls ask
// for (PlaybackControls.hpp), drawn with the controls over them; the mouse and finger work the controls
// only, never the game, and the keys work the controls. Seeking plays without drawing, and without sound,
// which starts again where the replay lands. Watching ends with BACK, Esc or the window's close, once
// `stop_at` is shown, or a while after the end when asked to.
//
// The session's world is drawn by a presenter of its own, made again whenever the run starts a new
// session: nothing of an old world's presentation (its animations, its panels' pop-ins) is kept.

#include "app/ReplayRun.hpp"
#include "platform/render/Window.hpp"

#include <optional>
#include <string>

struct WatchOptions {
    std::optional<std::int64_t> stop_at; // end once this frame is shown
    double speed = 1.0;                  // the speed watching starts at
    std::string screenshot;              // a PNG of the last frame shown; empty for none
    // Ends watching this many real seconds after the end is shown (the verdict seen); none: it holds.
    std::optional<double> leave_after_end;
};

struct WatchOutcome {
    bool failed = false;  // no presenter could be made, or the screenshot could not be written
    bool checked = false; // the replay was played to its end, and checked there
    bool exact = false;
    std::string verdict; // the check's line, or how far the replay was watched
};

WatchOutcome watch_replay(engine::Window& window, ReplayRun& run, const WatchOptions& options);
