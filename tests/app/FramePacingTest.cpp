#include "app/FramePacing.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double tick = 1.0 / engine::Replay::ticks_per_second;

// Every length handed is a whole number of ticks, at least one.
void expect_whole_ticks(double seconds) {
    const double ticks = seconds / tick;
    EXPECT_EQ(ticks, std::round(ticks)) << seconds;
    EXPECT_GE(ticks, 1.0) << seconds;
}

TEST(FrameTicks, HandsWholeTicksThatKeepToTheRealClock) {
    struct Case {
        const char* name;
        std::vector<double> frames; // real seconds between frame starts
    };
    std::vector<double> jittered;
    for (int i = 0; i < 600; ++i)
        jittered.push_back(1.0 / 60 + (i % 3 - 1) * 0.0012); // a display's timestamps off by a ms or so
    std::vector<double> software; // a window drawn slowly and unevenly, as under a software renderer
    for (int i = 0; i < 600; ++i)
        software.push_back(0.019 + 0.011 * ((i * 7919) % 13) / 13.0);
    std::vector<double> stall(100, 1.0 / 60);
    stall[50] = 2.5;
    const Case cases[] = {{"a steady 60 Hz display", std::vector<double>(600, 1.0 / 60)},
                          {"a 60 Hz display with jitter", jittered},
                          {"a slow, uneven software window", software},
                          {"a stall of 2.5 s", stall}};
    for (const Case& c : cases) {
        frame_pacing::FrameTicks ticks;
        double real = 0.0;
        double handed = 0.0;
        for (const double frame : c.frames) {
            const double seconds = ticks.next(frame);
            expect_whole_ticks(seconds);
            real += frame;
            handed += seconds;
            EXPECT_LE(std::abs(handed - real), 0.5 * tick + 1e-9) << c.name;
        }
    }
}

// A frame of 1/60 s is exactly a headless frame, which a replay leaves out; jitter of a millisecond
// leaves nearly every frame at that length.
TEST(FrameTicks, ASteadyDisplayHandsExactlyTheHeadlessFrame) {
    frame_pacing::FrameTicks ticks;
    int other = 0;
    for (int i = 0; i < 600; ++i)
        other += ticks.next(1.0 / 60 + (i % 2 ? 0.001 : -0.001)) != engine::World::headless_frame_seconds;
    EXPECT_EQ(other, 0);
}

// Frames faster than a tick each get one; the world then runs ahead, but only while they last.
TEST(FrameTicks, FramesFasterThanATickDoNotSlowTheWorldAfterwards) {
    frame_pacing::FrameTicks ticks;
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(ticks.next(0.0005), tick);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ticks.next(1.0 / 60), 1.0 / 60);
}

} // namespace
