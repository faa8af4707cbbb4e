/*
 * Checks how bodies move under gravity, forces, impulses, drag and contacts, and what switching
 * between kinematic and dynamic does. Tests run a fixed number of steps and compare the object's
 * transform and the body's velocity. Free motion has a closed form and is checked tightly,
 * contacts more loosely. Several tests change a body between two runs of steps, so the order of
 * calls matters: a body must be dynamic before an impulse or velocity given to it has effect.
 */
#include "PhysicsTestSupport.hpp"
#include "platform/physics/ConstantForce.hpp"

#include <gtest/gtest.h>

namespace {

// Must equal the world's default step length, since the expected values are worked out from it
// while the steps use the world's own value.
constexpr float dt = 0.02f;
// Must equal the default gravity along y.
constexpr float g = -9.81f;

// Bullet's integrator: velocity first, then position, each step.
float fallen_after(int steps) {
    // After step k the velocity is g * dt * k, and that step moves the body by dt times as much.
    // The sum 1 + 2 + ... + n is n(n + 1) / 2, so 10 steps give -9.81 * 0.0004 * 55, about -0.216.
    return g * dt * dt * static_cast<float>(steps * (steps + 1)) / 2.0f;
}

TEST(Rigidbody, KinematicToDynamicLetsGravityMoveTheBody) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 10, 0});
    engine::Rigidbody& body = test::add_body(ball, true);
    test::step(world, 5);
    // Compared exactly: a kinematic body must not drift at all, not even by rounding.
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, 10, 0));
    body.set_kinematic(false);
    test::step(world, 10);
    // The fall is counted from the switch; the five kinematic steps before it must not have stored
    // up any speed.
    EXPECT_NEAR(ball.transform().position().y, 10.0f + fallen_after(10), 1e-4f);
    EXPECT_NEAR(body.velocity().y, 10 * g * dt, 1e-4f);
}

TEST(Rigidbody, ImpulseChangesVelocityAtOnceByImpulseOverMass) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    engine::Rigidbody& body = test::add_body(ball, true);
    body.set_use_gravity(false);
    body.set_mass(2.0f);
    // As a blast does: turn dynamic and push in the same breath.
    body.set_kinematic(false);
    // Must come after the switch to dynamic, as a kinematic body ignores impulses. 4 over a mass
    // of 2 gives a velocity of 2, readable before any step, and ten steps of 0.02 s then carry the
    // ball 0.4.
    body.add_impulse({4, 0, 0});
    EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0));
    test::step(world, 10);
    EXPECT_NEAR(ball.transform().position().x, 0.4f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
}

TEST(Rigidbody, ForcesAndImpulsesOnAKinematicBodyDoNothing) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    engine::Rigidbody& body = test::add_body(ball, true);
    body.add_impulse({100, 0, 0});
    body.add_force({100, 0, 0});
    // A velocity set on a kinematic body is dropped as well and reads back as zero.
    body.set_velocity({5, 0, 0});
    test::step(world, 5);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(body.velocity(), glm::vec3(0, 0, 0));
}

TEST(Rigidbody, DynamicToKinematicHoldsItWhereCodePutsIt) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 10, 0});
    engine::Rigidbody& body = test::add_body(ball, false);
    test::step(world, 10);
    ASSERT_LT(ball.transform().position().y, 10.0f);
    // By now the ball falls at about 1.96 units a second, and the switch has to clear that speed
    // as well as stop the motion.
    body.set_kinematic(true);
    ball.transform().set_position({3, 1, 2});
    test::step(world, 20);
    EXPECT_EQ(ball.transform().position(), glm::vec3(3, 1, 2));
    EXPECT_EQ(body.velocity(), glm::vec3(0, 0, 0));
    // And dynamic again: it starts at rest from there.
    body.set_kinematic(false);
    test::step(world, 1);
    // One step from rest falls about 0.004. Had the old speed survived the kinematic spell, the
    // step would have covered roughly ten times that.
    EXPECT_NEAR(ball.transform().position().y, 1.0f + fallen_after(1), 1e-5f);
}

struct ConstantForceCase {
    bool kinematic;
    float moved; // along x after 10 steps
};

class ConstantForceWhile : public testing::TestWithParam<ConstantForceCase> {};

TEST_P(ConstantForceWhile, ActsOnlyOnADynamicBody) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    engine::Rigidbody& body = test::add_body(ball, GetParam().kinematic);
    body.set_use_gravity(false);
    ball.add_component<engine::ConstantForce>().force = {3, 0, 0}; // 3 units/s^2 on one kilogram
    test::step(world, 10);
    EXPECT_NEAR(ball.transform().position().x, GetParam().moved, 1e-5f);
}

// The dynamic case uses the same sum as fallen_after: 1 to 10 adds up to 55, so the ball moves 3 *
// 0.0004 * 55 = 0.066.
INSTANTIATE_TEST_SUITE_P(Modes, ConstantForceWhile,
                         testing::Values(ConstantForceCase{true, 0.0f},
                                         ConstantForceCase{false, 3.0f * dt* dt * 55.0f}));

TEST(Rigidbody, ConstantForceStopsWhenTheBodyTurnsKinematicAndResumesWhenDynamic) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    engine::Rigidbody& body = test::add_body(ball, false);
    body.set_use_gravity(false);
    auto& push = ball.add_component<engine::ConstantForce>();
    push.force = {0, 0, 5};
    test::step(world, 5);
    const float pushed = ball.transform().position().z;
    ASSERT_GT(pushed, 0.0f);
    body.set_kinematic(true);
    test::step(world, 5);
    EXPECT_EQ(ball.transform().position().z, pushed);
    // The reversed force is set while the body is still kinematic and has to be in use once it is
    // dynamic again.
    push.force = {0, 0, -5};
    body.set_kinematic(false);
    test::step(world, 5);
    // Holds because the body restarts from rest. The first push left a speed of 0.5, which over
    // five steps would carry it 0.05 forward, more than the 0.03 the reversed force pulls it back.
    EXPECT_LT(ball.transform().position().z, pushed);
}

TEST(Rigidbody, WithoutGravityItStays) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 5, 0});
    test::add_body(ball, false).set_use_gravity(false);
    test::step(world, 20);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, 5, 0));
}

TEST(Rigidbody, LandsAndRestsOnAStaticFloor) {
    engine::World world;
    test::make_box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 2, 0});
    test::add_body(ball, false);
    // 200 steps are 4 s, while the drop of 1.5 takes about half a second, so the rest is time to
    // settle. The floor's top is at y 0 and the ball's radius 0.5; the tolerance of 0.02 allows
    // for slight overlap or bounce.
    test::step(world, 200);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST(Rigidbody, WithItsColliderDisabledItFallsThroughEverything) {
    engine::World world;
    test::make_box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& player = test::make_box(world, "Player", {0, 0.5f, 0});
    engine::Rigidbody& body = test::add_body(player, true);
    test::step(world, 2);
    // Knocked out: collider off, thrown up and away.
    player.get_component<engine::BoxCollider>()->set_enabled(false);
    // Dynamic first, then the impulse, which would be lost the other way round.
    body.set_kinematic(false);
    body.add_impulse({0, 5, 0});
    test::step(world, 100);
    // In 2 s the throw lifts it by 10 and gravity takes away about 19.8, so it ends near y -9.3,
    // well below the floor it started on.
    EXPECT_LT(player.transform().position().y, -5.0f);
    // With its collider disabled the player is not a target either, while the floor still is.
    const auto hit = test::physics(world).raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Floor");
}

TEST(Rigidbody, TeleportByCodeMovesADynamicBodyAndKeepsItsVelocity) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    engine::Rigidbody& body = test::add_body(ball, false);
    body.set_use_gravity(false);
    body.set_velocity({1, 0, 0});
    test::step(world, 5);
    ball.transform().set_position({10, 0, 0});
    test::step(world, 1);
    // The step after the move starts from the new place and adds one step at speed 1. Overwriting
    // the move with the simulated position would leave the ball near x 0.12.
    EXPECT_NEAR(ball.transform().position().x, 10.0f + dt, 1e-5f);
    EXPECT_EQ(body.velocity(), glm::vec3(1, 0, 0));
}

TEST(Rigidbody, DragShrinksVelocityEachStep) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    engine::Rigidbody& body = test::add_body(ball, false);
    body.set_use_gravity(false);
    body.set_drag(1.0f);
    body.set_velocity({10, 0, 0});
    test::step(world, 1);
    // Drag divides the velocity by 1 + drag * dt, giving about 9.804. Multiplying by 1 - drag * dt
    // would give 9.8, a difference the tolerance is fine enough to catch.
    EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + dt), 1e-4f);
}

TEST(Rigidbody, ColliderCentreIsWhereTheBodyCollides) {
    engine::World world;
    test::make_box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 3, 0});
    ball.get_component<engine::SphereCollider>()->set_center({0, -1, 0});
    test::add_body(ball, false);
    test::step(world, 200);
    // The sphere sits on the floor with its centre at 0.5: the object is one unit above that.
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.02f);
}

TEST(Rigidbody, KinematicBodyPushesADynamicOne) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    test::add_body(ball, false).set_use_gravity(false);
    engine::GameObject& paddle = test::make_box(world, "Paddle", {-2, 0, 0});
    test::add_body(paddle, true);
    for (int i = 1; i <= 30; ++i) {
        // Moved by 0.1 before each step, the paddle ends at x 1 with its front face at 1.5. The
        // ball has no gravity and no speed of its own, so it can leave x 0 only by being pushed.
        paddle.transform().set_position({-2.0f + 0.1f * static_cast<float>(i), 0, 0});
        test::step(world);
    }
    EXPECT_GT(ball.transform().position().x, 0.5f);
}

TEST(Rigidbody, TwoDynamicBodiesCollide) {
    engine::World world;
    engine::GameObject& a = test::make_sphere(world, "A", {-2, 0, 0});
    engine::GameObject& b = test::make_sphere(world, "B", {2, 0, 0});
    engine::Rigidbody& body_a = test::add_body(a, false);
    engine::Rigidbody& body_b = test::add_body(b, false);
    body_a.set_use_gravity(false);
    body_b.set_use_gravity(false);
    body_a.set_velocity({5, 0, 0});
    body_b.set_velocity({-5, 0, 0});
    // The surfaces start 3 apart and close at 10 units a second, so they meet after about 15 of
    // the 50 steps. Reversed velocities show a bounce, and the order along x shows that the balls
    // did not pass through each other.
    test::step(world, 50);
    EXPECT_LT(body_a.velocity().x, 0.0f);
    EXPECT_GT(body_b.velocity().x, 0.0f);
    EXPECT_LT(a.transform().position().x, b.transform().position().x);
}

} // namespace
