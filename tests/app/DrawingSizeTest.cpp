// The page's drawing ratio: capped, stepped down when frames miss their time, and back up when they keep
// it, without swinging on a page at the edge.

#include "app/DrawingSize.hpp"

#include <gtest/gtest.h>

namespace {

constexpr int fps = 60;
constexpr double on_time = 1.0 / fps;
constexpr double late = 3.0 / fps; // 20 frames a second

// One window of frames at `interval`; true when the ratio changed during it.
bool window(DrawingSize& size, double interval) {
    bool changed = false;
    for (int i = 0; i < DrawingSize::window_frames; ++i)
        changed = size.note_frame(interval, fps) || changed;
    return changed;
}

void windows(DrawingSize& size, double interval, int count) {
    for (int i = 0; i < count; ++i)
        window(size, interval);
}

} // namespace

TEST(DrawingSize, TheTopRatioIsTheDevicesCappedAtTwoOrAtOneWithTheBatterySaver) {
    struct Case {
        double device;
        bool saver;
        double top;
    };
    for (const Case c :
         {Case{3.0, false, 2.0}, Case{3.0, true, 1.0}, Case{2.0, false, 2.0}, Case{1.5, false, 1.5},
          Case{1.5, true, 1.0}, Case{1.0, false, 1.0}, Case{0.75, true, 0.75}, Case{0.0, false, 1.0}}) {
        const DrawingSize size(c.device, c.saver);
        EXPECT_EQ(size.top_ratio(), c.top) << "device " << c.device << ", saver " << c.saver;
        EXPECT_EQ(size.ratio(), c.top);
    }
}

TEST(DrawingSize, MissedWindowsStepDownToHalfTheTopAndNoFurther) {
    DrawingSize size(3.0, false);
    EXPECT_TRUE(window(size, late));
    EXPECT_EQ(size.ratio(), 1.5);
    EXPECT_TRUE(window(size, late));
    EXPECT_EQ(size.ratio(), 1.0);
    EXPECT_FALSE(window(size, late));
    EXPECT_EQ(size.ratio(), 1.0);
}

TEST(DrawingSize, AFewSlowFramesInAWindowAreNoMiss) {
    DrawingSize size(2.0, false);
    for (int i = 0; i < DrawingSize::window_frames; ++i)
        size.note_frame(i % 3 == 0 ? 0.5 : on_time, fps); // a scene load and other hitches
    EXPECT_EQ(size.step(), 0);
}

TEST(DrawingSize, KeptTimeRaisesAStepAfterAWhile) {
    DrawingSize size(2.0, false);
    windows(size, late, 2);
    ASSERT_EQ(size.ratio(), 1.0);
    windows(size, on_time, DrawingSize::windows_before_raise - 1);
    EXPECT_EQ(size.ratio(), 1.0);
    EXPECT_TRUE(window(size, on_time));
    EXPECT_EQ(size.ratio(), 1.5);
    // Frames between on time and late neither raise nor lower, and start the wait again.
    windows(size, 1.3 * on_time, 20);
    EXPECT_EQ(size.ratio(), 1.5);
    windows(size, on_time, DrawingSize::windows_before_raise);
    EXPECT_EQ(size.ratio(), 2.0);
}

TEST(DrawingSize, ARaiseThatMissesAtOnceMakesTheNextWaitTwiceAsLong) {
    DrawingSize size(2.0, false);
    window(size, late);
    windows(size, on_time, DrawingSize::windows_before_raise);
    ASSERT_EQ(size.step(), 0);
    window(size, late); // the top is too much after all
    ASSERT_EQ(size.step(), 1);
    windows(size, on_time, DrawingSize::windows_before_raise);
    EXPECT_EQ(size.step(), 1) << "the second try waits longer";
    windows(size, on_time, DrawingSize::windows_before_raise);
    EXPECT_EQ(size.step(), 0);
}

TEST(DrawingSize, TheBatterySaverAndANewDeviceRatioStartAgainFromTheTop) {
    DrawingSize size(3.0, false);
    window(size, late);
    ASSERT_EQ(size.ratio(), 1.5);
    size.set_battery_saver(true);
    EXPECT_EQ(size.ratio(), 1.0);
    size.set_battery_saver(false);
    EXPECT_EQ(size.ratio(), 2.0);
    window(size, late);
    size.set_device_ratio(1.0);
    EXPECT_EQ(size.ratio(), 1.0);
}

TEST(DrawingSize, RestartedTimingForgetsTheFramesBeforeAHiddenPage) {
    DrawingSize size(2.0, false);
    for (int i = 0; i < DrawingSize::window_frames - 1; ++i)
        size.note_frame(late, fps);
    size.restart_timing();
    size.note_frame(5.0, fps); // the gap across the hidden time
    for (int i = 0; i < DrawingSize::window_frames - 1; ++i)
        size.note_frame(on_time, fps);
    EXPECT_EQ(size.step(), 0);
}

// A software GL pays for every pixel: the page starts at the lowest step and earns the sharper ones.
TEST(DrawingSize, OnASoftwareGlItStartsAtTheLowestStepAndRisesAsFramesKeepTime) {
    DrawingSize size(2.0, false, true);
    EXPECT_EQ(size.top_ratio(), 2.0);
    EXPECT_EQ(size.ratio(), 1.0);
    EXPECT_FALSE(window(size, late)); // no lower step to go to
    windows(size, on_time, DrawingSize::windows_before_raise);
    EXPECT_EQ(size.ratio(), 1.5);
    size.set_battery_saver(true); // a new setting starts again from the lowest step
    EXPECT_EQ(size.ratio(), 0.5);
}
