/*
 * Checks the slide and spin of a Moving component by counting physics steps. Each test builds an
 * Obstacle, sets the public fields of its component, ticks the world a fixed number of times and
 * compares the resulting position or heading. Because a step has a fixed length, the expected
 * distances and angles follow from speed times 0.02 times the number of steps.
 */
#include "game/props/Moving.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using engine::World;

namespace {

constexpr double step_seconds = 0.02; // one tick of this length makes exactly one physics step

struct Obstacle {
    // Must stay declared before the reference below, since members initialise in declaration order
    // and make() builds the object in this world.
    World world;
    Moving& moving;

    explicit Obstacle(glm::vec3 position, glm::vec3 euler = {0, 0, 0})
        : moving(make(world, position, euler)) {}

    static Moving& make(World& world, glm::vec3 position, glm::vec3 euler) {
        engine::GameObject& object = world.create_object("Obstacle");
        object.transform().set_position(position);
        object.transform().set_euler_angles(euler);
        return object.add_component<Moving>();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.tick(step_seconds);
    }
    glm::vec3 position() const { return moving.transform().position(); }
    float heading() const { return moving.transform().euler_angles().y; }
};

} // namespace

TEST(Moving, SlidesBetweenItsStartAndTheFarEndReversingExactly) {
    Obstacle o({1, 0, 5});
    o.moving.moveSide = {4, -2};
    // One leg takes 23 steps, so there and back takes 46 and fits in the 60 below.
    o.moving.moveSpeed = 10.0f; // 0.2 per step over a slide of about 4.47
    bool reached_far = false, returned = false;
    float min_x = 1, max_x = 1;
    for (int i = 0; i < 60; ++i) {
        o.steps(1);
        const glm::vec3 p = o.position();
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        reached_far |= p == glm::vec3(5, 0, 3);
        // Counts only once the far end was reached, otherwise still standing at the start would
        // pass as a return.
        returned |= reached_far && p == glm::vec3(1, 0, 5);
    }
    EXPECT_TRUE(reached_far);
    EXPECT_TRUE(returned);
    EXPECT_FLOAT_EQ(min_x, 1.0f);
    EXPECT_FLOAT_EQ(max_x, 5.0f);
}

TEST(Moving, StaysPutWithoutASlideOrWithAnUnknownMoveType) {
    struct Case {
        MoveType type;
        glm::vec2 side;
        float speed;
    };
    for (const Case c : {Case{MoveType::Move, {0, 0}, 5.0f}, Case{MoveType::Move, {3, 3}, 0.0f},
                         Case{static_cast<MoveType>(7), {3, 3}, 5.0f}}) {
        Obstacle o({2, 0, -4}, {0, 30, 0});
        o.moving.moveType = c.type;
        o.moving.moveSide = c.side;
        o.moving.moveSpeed = c.speed;
        // A spin applied under any of these types would turn the heading away from 30.
        o.moving.rotateSpeed = 90.0f;
        o.steps(20);
        EXPECT_EQ(o.position(), glm::vec3(2, 0, -4));
        EXPECT_NEAR(o.heading(), 30.0f, 1e-3f);
    }
}

TEST(Moving, SpinStartsFromTheZAngleAndLagsBehindItsTarget) {
    Obstacle o({0, 0, 0}, {0, 45, 0});
    o.moving.moveType = MoveType::Rotate;
    o.moving.rotateSpeed = 10.0f;
    o.steps(1);
    // The target is 0.2 degrees; the turn covers a fifth of the way from 45.
    const float heading = o.heading();
    // A fifth of the way from 45 to 0.2 is about 9 degrees, which leaves the heading near 36.
    EXPECT_LT(heading, 45.0f);
    EXPECT_GT(heading, 30.0f);
    o.steps(200);
    // Four seconds in, the target stands at 40 degrees and the turn has caught up closely.
    EXPECT_NEAR(o.heading(), 40.0f, 3.0f);
}

TEST(Moving, InvertRotateSpinsTheOtherWayAndANegativeSpeedHoldsStill) {
    Obstacle inverted({0, 0, 0});
    inverted.moving.moveType = MoveType::Rotate;
    inverted.moving.rotateSpeed = 30.0f;
    inverted.moving.invertRotate = true;
    inverted.steps(100);
    // 100 steps of 0.6 degrees put the target at -60, which reads as 300, while the normal
    // direction would read about 60.
    EXPECT_GT(inverted.heading(), 180.0f); // turning through negative angles reads back below 360

    Obstacle negative({0, 0, 0}, {0, 20, 0});
    negative.moving.moveType = MoveType::Rotate;
    negative.moving.rotateSpeed = -30.0f;
    negative.steps(100);
    // Turning towards a target that starts at 0 would have pulled the heading away from 20.
    EXPECT_NEAR(negative.heading(), 20.0f, 1e-3f);
}

TEST(Moving, MoveAndRotateDoesBoth) {
    Obstacle o({0, 0, 0});
    o.moving.moveType = MoveType::MoveAndRotate;
    o.moving.moveSide = {0, 10};
    o.moving.moveSpeed = 5.0f;
    o.moving.rotateSpeed = 45.0f;
    o.steps(50);
    // 50 steps of 0.1 cover half of the 10-unit slide, so no reversal is involved.
    EXPECT_NEAR(o.position().z, 5.0f, 1e-4f);
    EXPECT_GT(o.heading(), 10.0f);
}
