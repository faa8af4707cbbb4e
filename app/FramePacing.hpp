#pragma once
// The frame pacing of the real-time runners (the desktop window, the browser page), so both play alike:
//   - a frame hands the world the real time since the previous frame began, at least min_frame_seconds;
//     a scripted run (the pointer read from an input script) steps exactly 1/60 s instead, since a
//     script counts in frames and its playback must not depend on how fast the machine draws;
//   - where the display would run faster than the world's target frame rate, the next frame waits
//     until a target frame has passed: the desktop sleeps, the browser lets the animation frames that
//     come too early go by.

#include "platform/core/World.hpp"

namespace frame_pacing {

constexpr double min_frame_seconds = 1e-4;

// Seconds still to wait before the next frame may begin, `spent` seconds after this one began; 0 when
// it is due or the world has no target rate (`target_fps` 0).
inline double wait_before_next(double spent, int target_fps) {
    if (target_fps <= 0)
        return 0.0;
    const double due = 1.0 / target_fps;
    return spent < due ? due - spent : 0.0;
}

// The real frame time handed to World::tick for a frame that began `since_previous` seconds after the
// previous one.
inline double frame_seconds(double since_previous, bool scripted) {
    if (scripted)
        return engine::World::headless_frame_seconds;
    return since_previous > min_frame_seconds ? since_previous : min_frame_seconds;
}

} // namespace frame_pacing
