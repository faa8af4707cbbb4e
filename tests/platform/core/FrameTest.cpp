/*
 * Checks how a tick turns real time into game time: the frame's length is capped, then scaled, and
 * the result is spent in fixed steps of constant size. A counting component records the steps it
 * was given and the delta it saw in them.
 */
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

using engine::World;

namespace {

class StepCounter : public engine::Component {
public:
    static constexpr std::string_view type_name = "StepCounter";
    int steps = 0;
    float seen_delta = 0.0f;

protected:
    void fixed_update() override {
        ++steps;
        seen_delta = world().time().delta;
    }
};

} // namespace

TEST(Frame, FixedStepsFollowScaledTimeWithAConstantStep) {
    // 60 frames of 1/60 s: one second of game time at scale 1 holds 50 steps of 0.02 s.
    struct Case {
        float scale;
        int frames;
        int steps;
    };
    // At scale 0.2, 60 frames make 0.2 s of game time, and 0.2 / 0.02 = 10 steps.
    for (const Case c : {Case{1.0f, 60, 50}, Case{0.2f, 60, 10}, Case{0.2f, 300, 50}, Case{0.0f, 60, 0}}) {
        World world;
        auto& counter = world.create_object().add_component<StepCounter>();
        world.set_time_scale(c.scale);
        for (int i = 0; i < c.frames; ++i)
            world.tick();
        EXPECT_EQ(counter.steps, c.steps) << "scale " << c.scale << ", frames " << c.frames;
        // Without a step the counter still holds its initial 0, so there is no delta to compare.
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(counter.seen_delta, 0.02f);
        }
    }
}

TEST(Frame, DeltaIsScaledAndCappedAtTheMaximum) {
    World world;
    world.set_time_scale(0.5f);
    world.tick(1.0); // a long hitch counts as a third of a second
    EXPECT_FLOAT_EQ(world.time().unscaled_delta, 1.0f / 3.0f);
    // The cap comes before the scale: 1 s is cut to 1/3 s, then halved to 1/6 s.
    EXPECT_FLOAT_EQ(world.time().delta, 1.0f / 6.0f);
    EXPECT_EQ(world.time().frame_count, 1);
    EXPECT_NEAR(world.time().time, 1.0 / 6.0, 1e-7);
}
