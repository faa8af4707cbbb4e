/*
 * Drives a replay's playback controls with presses, drags, releases, keys and display times, and
 * checks what they ask for and how many match frames they let play. A press, release or key
 * returns a request, such as a frame to seek to or going back, which is left to the caller to
 * carry out; speed, pause and fade are kept in the controls. Where a part lies depends on the
 * screen's size and on whether SHARE is offered, so the tests take their points from the controls'
 * own layout.
 */
#include "app/PlaybackControls.hpp"

#include "platform/render/Presenter.hpp"

#include <gtest/gtest.h>

namespace {

using Part = PlaybackControls::Part;

constexpr glm::ivec2 portrait{540, 960};
constexpr glm::ivec2 landscape{1920, 1080};

glm::vec2 middle_of(Part part, glm::ivec2 screen, bool shareable = false) {
    return PlaybackControls::rect_of(part, screen, shareable).center();
}

// A tap: a press and a release at one place.
PlaybackControls::Request tap(PlaybackControls& controls, Part part, glm::ivec2 screen, std::int64_t now,
                              bool shareable = false) {
    // A button's request can come from the press, while the bar seeks on the release, so the
    // release's answer wins when it holds a seek. The shareable flag here only places the finger;
    // it does not switch SHARE on in the controls.
    const auto request = controls.press(middle_of(part, screen, shareable), screen, now);
    const auto released = controls.release(middle_of(part, screen, shareable), screen);
    return released.seek ? released : request;
}

// At half speed a single call can give 0, so only the sum over many 60 Hz display frames shows the
// speed.
int frames_over(PlaybackControls& controls, int display_frames) {
    int frames = 0;
    for (int i = 0; i < display_frames; ++i)
        frames += controls.frames_for(1.0 / 60.0);
    return frames;
}

TEST(PlaybackControls, EachSpeedPlaysItsShareOfFramesInTheRealTimeShown) {
    struct Case {
        Part button;
        engine::Key key;
        int frames_in_two_seconds;
    };
    // 120 display frames at 60 Hz are two seconds, so 60, 120, 240 and 480 frames mean half,
    // normal, double and fourfold speed.
    const Case cases[] = {{Part::Speed0, engine::Key::Digit1, 60},
                          {Part::Speed1, engine::Key::Digit2, 120},
                          {Part::Speed2, engine::Key::Digit3, 240},
                          {Part::Speed3, engine::Key::Digit4, 480}};
    for (const Case& c : cases) {
        PlaybackControls by_button(0, 10000, {});
        tap(by_button, c.button, portrait, 0);
        EXPECT_EQ(frames_over(by_button, 120), c.frames_in_two_seconds) << static_cast<int>(c.button);
        PlaybackControls by_key(0, 10000, {});
        by_key.key(c.key, 0);
        EXPECT_EQ(frames_over(by_key, 120), c.frames_in_two_seconds) << static_cast<int>(c.key);
    }
}

TEST(PlaybackControls, HalfSpeedPlaysEveryOtherDisplayFrameAndASlowDisplayCatchesUp) {
    PlaybackControls controls(0, 10000, {});
    controls.set_speed(0.5);
    std::vector<int> steps;
    for (int i = 0; i < 6; ++i)
        steps.push_back(controls.frames_for(1.0 / 60.0));
    // Each display frame at half speed adds half a frame, and what is left over is carried: 0.5
    // plays none, 1.0 plays one and leaves nothing.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    controls.set_speed(2.0);
    // A thirtieth of a second holds 2 frames at normal speed, hence 4 at double. A whole second
    // would be 120, which the cap cuts to 8.
    EXPECT_EQ(controls.frames_for(1.0 / 30.0), 4) << "a display at 30 frames a second";
    EXPECT_EQ(controls.frames_for(1.0), 8) << "a stall plays no more than a few frames at once";
}

TEST(PlaybackControls, PausePlaysNothingUntilPlayedAgain) {
    PlaybackControls controls(0, 10000, {});
    tap(controls, Part::Play, portrait, 100);
    EXPECT_TRUE(controls.paused());
    EXPECT_EQ(frames_over(controls, 60), 0);
    controls.key(engine::Key::Space, 100);
    EXPECT_FALSE(controls.paused());
    EXPECT_EQ(frames_over(controls, 60), 60);
}

TEST(PlaybackControls, TheBarSeeksWhereItIsLetGo) {
    for (const glm::ivec2 screen : {portrait, landscape}) {
        PlaybackControls controls(600, 4200, {});
        const engine::Rect bar = PlaybackControls::rect_of(Part::Bar, screen);
        const float y = bar.center().y;
        EXPECT_FALSE(controls.press({bar.min.x + bar.size.x * 0.25f, y}, screen, 700).seek);
        // The drag to nine tenths must leave no trace: only the place of the release counts, 600 +
        // (4200 - 600) / 2 = 2400.
        controls.drag({bar.min.x + bar.size.x * 0.9f, y}, screen);
        EXPECT_EQ(controls.frames_for(1.0 / 60.0), 0) << "held, the replay waits";
        const auto request = controls.release({bar.min.x + bar.size.x * 0.5f, y}, screen);
        ASSERT_TRUE(request.seek);
        EXPECT_EQ(*request.seek, 2400) << "halfway from kick-off to the end";
        EXPECT_EQ(controls.release({bar.min.x, y}, screen).seek, std::nullopt)
            << "a release with nothing held seeks nothing";
    }
}

TEST(PlaybackControls, NextGoalAsksForTheFrameAfterTheNextGoal) {
    PlaybackControls controls(0, 3000, {579, 1239, 2612});
    // The goal at 579 gives 580, one frame past it. Asking again at 580 must then pass over that
    // goal and give 1239 + 1 = 1240.
    EXPECT_EQ(tap(controls, Part::NextGoal, portrait, 0).seek, 580);
    EXPECT_EQ(controls.key(engine::Key::N, 580).seek, 1240) << "from just after a goal, the next one";
    EXPECT_EQ(controls.key(engine::Key::N, 2700).seek, std::nullopt) << "no goal after";
}

TEST(PlaybackControls, KeysSeekFiveSecondsWithinTheMatchAndBackEnds) {
    PlaybackControls controls(600, 4200, {});
    // Five seconds are 300 frames. Back from 700 would be 400 and is held at kick-off, 600; on
    // from 4100 would be 4400 and is held at the end, 4200.
    EXPECT_EQ(controls.key(engine::Key::Right, 1000).seek, 1300);
    EXPECT_EQ(controls.key(engine::Key::Left, 700).seek, 600) << "not before kick-off";
    EXPECT_EQ(controls.key(engine::Key::Right, 4100).seek, 4200);
    EXPECT_TRUE(controls.key(engine::Key::Escape, 1000).back);
    EXPECT_TRUE(tap(controls, Part::Back, landscape, 1000).back);
}

TEST(PlaybackControls, PlayAtTheEndStartsTheMatchAgain) {
    PlaybackControls controls(600, 4200, {});
    // With the replay at its last frame, Play seeks to kick-off and does not toggle the pause.
    EXPECT_EQ(tap(controls, Part::Play, portrait, 4200).seek, 600);
    EXPECT_FALSE(controls.paused());
}

TEST(PlaybackControls, TheControlsFadeWhilePlayingAndAFirstTapOnlyBringsThemBack) {
    PlaybackControls controls(0, 10000, {});
    EXPECT_EQ(controls.shown(10), 1.0f);
    // Four seconds of display time with no touch are enough to fade the controls out fully.
    frames_over(controls, 60 * 4);
    EXPECT_EQ(controls.shown(250), 0.0f);
    EXPECT_EQ(controls.shown(10000), 1.0f) << "at the end they stay";
    EXPECT_FALSE(tap(controls, Part::Back, portrait, 250).back) << "a tap on hidden controls";
    EXPECT_EQ(controls.shown(250), 1.0f);
    EXPECT_TRUE(tap(controls, Part::Back, portrait, 250).back);
}

TEST(PlaybackControls, ShareAsksOnlyWhereTheReplayCanBeShared) {
    PlaybackControls controls(0, 4200, {});
    // This point is worked out with SHARE in the layout, then tried against the layout without it.
    const glm::vec2 share = middle_of(Part::Share, portrait, true);
    EXPECT_EQ(PlaybackControls::part_at(share, portrait), Part::Bar) << "without SHARE the bar runs on there";
    const auto on_the_bar = controls.release(share, portrait);
    EXPECT_FALSE(on_the_bar.share);
    controls.set_shareable(true);
    const auto request = tap(controls, Part::Share, portrait, 100, true);
    EXPECT_TRUE(request.share);
    EXPECT_FALSE(request.back || request.seek);
    EXPECT_FALSE(controls.paused()) << "sharing leaves the replay playing";
}

TEST(PlaybackControls, NoTwoPartsOverlapAndAllFitOnTheScreen) {
    const std::vector<Part> parts = {Part::Play,   Part::Speed0,   Part::Speed1, Part::Speed2,
                                     Part::Speed3, Part::NextGoal, Part::Back,   Part::Bar};
    std::vector<Part> with_share = parts;
    with_share.push_back(Part::Share);
    // The last: a page's drawing buffer at a third of its 393 x 852 screen, on a slow machine.
    for (const glm::ivec2 screen :
         {portrait, landscape, glm::ivec2{1080, 2400}, glm::ivec2{360, 640}, glm::ivec2{131, 284}})
        for (const bool shareable : {false, true}) {
            const engine::Rect whole{{0.0f, 0.0f}, glm::vec2(screen)};
            const auto rect = [&](Part part) { return PlaybackControls::rect_of(part, screen, shareable); };
            for (const Part a : shareable ? with_share : parts) {
                EXPECT_TRUE(whole.encloses(rect(a))) << static_cast<int>(a);
                // The layout and the hit test have to agree: the middle of each part must lead
                // back to that same part.
                EXPECT_EQ(PlaybackControls::part_at(rect(a).center(), screen, shareable), a);
                for (const Part b : shareable ? with_share : parts)
                    if (a != b) {
                        EXPECT_FALSE(rect(a).overlaps(rect(b)))
                            << static_cast<int>(a) << " and " << static_cast<int>(b) << " on " << screen.x
                            << "x" << screen.y << (shareable ? " with SHARE" : "");
                    }
            }
        }
}

} // namespace
