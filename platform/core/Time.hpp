#pragma once
// The world's clock. All durations of the game are in scaled game seconds.

#include <cstdint>

namespace engine {

struct Time {
    std::int64_t frame_count = 0; // frames since start-up; the first frame is 1
    float delta = 0.0f;           // scaled seconds of this frame; fixed_delta inside fixed_update
    double time = 0.0;            // scaled seconds since start-up, at the start of this frame
    float unscaled_delta = 0.0f;  // real seconds of this frame, capped at maximum_delta
    float time_scale = 1.0f;      // 1 is real time; 0 stops game time
    float maximum_delta = 1.0f / 3.0f;
    float fixed_delta = 0.02f;      // game seconds of one physics step, whatever the time scale
    int target_frame_rate = 60;     // a request to the presentation; headless frames last 1/60 s
    double fixed_accumulator = 0.0; // scaled seconds not yet stepped
    bool in_fixed_step = false;
};

} // namespace engine
