/*
 * Checks the engine's conventions for rotations, its small stepping and blending helpers, and its
 * random draws. Heading 0 faces +z and 90 faces +x, and the rotation helpers are tested by turning
 * vectors and by reading the angles back. Comparisons allow a tolerance except where a result must
 * be exact.
 */
#include "platform/core/Math.hpp"

#include "platform/core/Random.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void expect_near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(Math, HeadingsFaceTheirDirectionAndReadBackIn0To360) {
    struct Case {
        float heading;
        glm::vec3 forward;
        float read_back;
    };
    // A heading of -90 reads back as 270, the same direction written within 0 to 360.
    for (const Case c : {Case{0, {0, 0, 1}, 0}, Case{90, {1, 0, 0}, 90}, Case{180, {0, 0, -1}, 180},
                         Case{-90, {-1, 0, 0}, 270}}) {
        const glm::quat q = heading_rotation(c.heading);
        expect_near(q * glm::vec3(0, 0, 1), c.forward);
        expect_near(heading_direction(c.heading), c.forward);
        EXPECT_NEAR(to_euler(q).y, c.read_back, 1e-3f) << c.heading;
        expect_near(look_rotation(c.forward) * glm::vec3(0, 0, 1), c.forward);
        EXPECT_NEAR(heading_of(look_rotation(c.forward)), c.read_back, 1e-3f) << c.heading;
    }
}

TEST(Math, EulerAnglesApplyZThenXThenY) {
    // Z 90 turns +x to +y; X 90 then turns +y to +z; Y 90 then turns +z to +x.
    expect_near(from_euler({90, 90, 90}) * glm::vec3(1, 0, 0), {1, 0, 0});
    expect_near(from_euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    expect_near(from_euler({90, 0, 0}) * glm::vec3(0, 1, 0), {0, 0, 1});
}

TEST(Math, EulerAnglesRoundTrip) {
    for (const glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(350, 5, 180), glm::vec3(0, 268, 0),
                                   glm::vec3(45, 300, 359), glm::vec3(90, 30, 0)}) {
        const glm::vec3 back = to_euler(from_euler(angles));
        // One rotation can be written as different angles, so the two are compared by what they do
        // to a vector whose three components differ.
        expect_near(from_euler(back) * glm::vec3(1, 2, 3), from_euler(angles) * glm::vec3(1, 2, 3));
        // With x at 90 the y and z turns act about the same axis, so the original split between
        // them cannot be recovered.
        if (angles.x != 90)
            expect_near(back, angles, 2e-3f);
    }
}

TEST(Math, LookRotationKeepsWorldUp) {
    const glm::quat q = look_rotation({1, 0, 1});
    expect_near(q * glm::vec3(0, 1, 0), {0, 1, 0});
    // A zero direction has no heading and gives no turn. Straight up, below, runs along the
    // world's up axis, so up cannot be kept, but forward must still be right.
    expect_near(look_rotation({0, 0, 0}) * glm::vec3(0, 0, 1), {0, 0, 1});
    expect_near(look_rotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST(Math, MoveTowardsLandsExactlyOnTheTarget) {
    const glm::vec3 target(0.3f, 0.0f, 0.7f);
    glm::vec3 at(0.0f);
    int steps = 0;
    // The limit of 100 ends the loop if the steps never hit the target exactly.
    while (at != target && steps < 100) {
        at = move_towards(at, target, 0.1f);
        ++steps;
    }
    EXPECT_EQ(at, target); // exactly, not approximately
    // The distance is sqrt(0.09 + 0.49), about 0.762: seven steps cover 0.7 and the eighth the
    // rest, without overshooting.
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(move_towards(1.0f, 1.25f, 0.25f), 1.25f);
    EXPECT_EQ(move_towards(1.0f, 0.0f, 0.25f), 0.75f);
}

TEST(Math, LerpClampsAndApproxEqualUsesSquaredDistance) {
    EXPECT_EQ(lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // Squared, the two distances are 8.1e-11 and 4e-10, so the limit lies between them.
    EXPECT_TRUE(approx_equal({0, 0, 0}, {0, 0, 9e-6f}));
    EXPECT_FALSE(approx_equal({0, 0, 0}, {0, 0, 2e-5f}));
    // glm's quaternion constructor takes w first, so this is no turn, and halfway to 90 is 45.
    const glm::quat half = nlerp(glm::quat(1, 0, 0, 0), heading_rotation(90), 0.5f);
    EXPECT_NEAR(heading_of(half), 45.0f, 1e-3f);
}

TEST(Random, DrawsStayInTheirBounds) {
    Random random(7);
    bool saw_low = false, saw_high = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper end, so 3 to 6 draws 3, 4 or 5. The float range
        // below may reach both ends.
        const int n = random.range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 5);
        saw_low |= n == 3;
        saw_high |= n == 5;
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = random.range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(saw_low && saw_high);
    // An empty range gives its low end, and so does a reversed one.
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(4, 1), 4);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Two seeds may agree on a single draw, so one difference in a hundred is enough.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}
