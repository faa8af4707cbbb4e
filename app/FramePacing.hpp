#pragma once
// The frame pacing of the real-time runners (the desktop window, the browser page), so both play alike:
//   - a frame hands the world the real time since the previous frame began, in whole ticks of
//     1/Replay::ticks_per_second s (FrameTicks); a scripted run (the pointer read from an input script)
//     steps exactly 1/60 s instead, since a script counts in frames and its playback must not depend on
//     how fast the machine draws;
//   - where the display would run faster than the world's target frame rate, the next frame waits
//     until a target frame has passed: the desktop sleeps, the browser lets the animation frames that
//     come too early go by.

#include "platform/core/World.hpp"
#include "platform/data/Replay.hpp"

#include <cmath>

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

// The real time of a frame that began `since_previous` seconds after the previous one, never 0.
inline double real_seconds(double since_previous) {
    return since_previous > min_frame_seconds ? since_previous : min_frame_seconds;
}

// Turns the real time between frames into whole ticks, at least one a frame, carrying what is left to
// the next frame: the world's clock keeps to the real one within half a tick (unless frames come faster
// than two a tick), a steady 60 Hz display hands every frame exactly 1/60 s (the length a replay leaves
// out), and a replay holds any other length as a small whole number.
class FrameTicks {
public:
    double next(double since_previous) {
        constexpr double tick = 1.0 / engine::Replay::ticks_per_second;
        m_owed += real_seconds(since_previous);
        const double ticks = std::round(m_owed / tick);
        if (ticks < 1.0) {
            // A frame under half a tick (a display far faster than the target rate) gets a whole one, and
            // the world's clock forgets it ran ahead: else it would crawl once the frames slowed again.
            m_owed = 0.0;
            return tick;
        }
        m_owed -= ticks * tick;
        return ticks / engine::Replay::ticks_per_second;
    }

private:
    double m_owed = 0.0; // real seconds not yet handed to the world
};

} // namespace frame_pacing
