/*
 * Steps small physics worlds and checks which trigger enter and exit lines come out, how often and
 * in what order. A probe writes one line per call to the journal it was given: its own label, the
 * event, and the name of the other object. Tests place colliders, move objects through their
 * transforms and call test::step, because a move is only noticed by a step. Exits can also come
 * between steps, when a collider or object is switched off or destroyed. A pair needs at least one
 * trigger and at least one body to report, so most scenes give the moving object a kinematic body.
 */
#include "PhysicsTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using Journal = std::vector<std::string>;

// A static trigger box at the origin and a kinematic ball waiting outside it, each with a probe.
struct GoalAndBall {
    Journal journal; // outlives the world, whose teardown still sends exits
    // Members are initialised in the order they are declared: the world must stand before the
    // objects made in it, and the ball before the body added to it.
    engine::World world;
    // The 2 is a full edge length, so the faces stand at -1 and 1. The ball's near side starts at
    // z -4.5, which is 3.5 short of the goal.
    engine::GameObject& goal = test::make_box(world, "Goal", {0, 0, 0}, glm::vec3(2.0f), true);
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, -5}, 0.5f);
    engine::Rigidbody& body = test::add_body(ball, true);

    GoalAndBall() {
        goal.add_component<test::TriggerProbe>(journal, "goal");
        ball.add_component<test::TriggerProbe>(journal, "ball");
        // This step runs with the two apart, so a test starts with an empty journal and a later
        // enter can only come from its own move.
        test::step(world);
    }

    void put_ball_in() {
        // With radius 0.5 the ball now spans z 0 to 1, within the goal's -1 to 1. One step is
        // enough for both probes to have written their enter.
        ball.transform().set_position({0, 0, 0.5f});
        test::step(world);
    }
};

TEST(Triggers, KinematicBallMovedIntoStaticTriggerGetsOneEnterAndOneExitWhenItLeaves) {
    GoalAndBall scene;
    EXPECT_TRUE(scene.journal.empty());
    scene.put_ball_in();
    EXPECT_EQ(scene.journal, (Journal{"goal:enter:Ball", "ball:enter:Goal"}));
    // Resting in it, and moving about inside it, never enters again.
    for (float z : {0.6f, 0.2f, -0.3f, 0.0f}) {
        // At z 0.6 the ball reaches out to 1.1, through the face at 1, but still overlaps:
        // crossing the surface from inside is no exit. Three steps per place would show an enter
        // that repeats with a delay.
        scene.ball.transform().set_position({0, 0, z});
        test::step(scene.world, 3);
    }
    EXPECT_EQ(scene.journal.size(), 2u);
    scene.ball.transform().set_position({0, 0, 5});
    test::step(scene.world);
    EXPECT_EQ(scene.journal,
              (Journal{"goal:enter:Ball", "ball:enter:Goal", "goal:exit:Ball", "ball:exit:Goal"}));
    // Further steps with the two apart must not send the exit again.
    test::step(scene.world, 5);
    EXPECT_EQ(scene.journal.size(), 4u);
}

TEST(Triggers, EnterComesAfterTheStepThatFirstTouches) {
    GoalAndBall scene;
    scene.ball.transform().set_position({0, 0, 1.45f}); // the sphere reaches z 0.95, inside the face at 1
    EXPECT_TRUE(scene.journal.empty());                 // nothing before a step
    test::step(scene.world);
    EXPECT_EQ(scene.journal.size(), 2u);
}

// Bullet can keep a contact between shapes that are still slightly apart, so a contact alone does
// not prove an overlap. Here the ball's near side is at 1.51 - 0.5 = 1.01, and three steps give a
// late enter time to show.
TEST(Triggers, NearMissInsideBulletsContactMarginDoesNotEnter) {
    GoalAndBall scene;
    scene.ball.transform().set_position({0, 0, 1.51f}); // 0.01 from the face: close, not touching
    test::step(scene.world, 3);
    EXPECT_TRUE(scene.journal.empty());
}

// Each way a contact can end early, and who hears of it: at once, and only once.
enum class Ending { DisableTrigger, DisableBall, DeactivateBall, DestroyBall, DisableBallBody };

class TriggerEnding : public testing::TestWithParam<Ending> {};

// The contact is made first and the journal cleared, so what each case compares is exits alone.
// The first four cases compare with no step in between, which means the exit has to be sent from
// inside the call that ends the contact. Only losing the body waits for a step.
TEST_P(TriggerEnding, SendsOneExitAtOnce) {
    GoalAndBall scene;
    scene.put_ball_in();
    scene.journal.clear();
    switch (GetParam()) {
    case Ending::DisableTrigger:
        scene.goal.get_component<engine::BoxCollider>()->set_enabled(false);
        EXPECT_EQ(scene.journal, (Journal{"goal:exit:Ball", "ball:exit:Goal"}));
        break;
    case Ending::DisableBall:
        scene.ball.get_component<engine::SphereCollider>()->set_enabled(false);
        EXPECT_EQ(scene.journal, (Journal{"goal:exit:Ball", "ball:exit:Goal"}));
        break;
    case Ending::DeactivateBall:
        scene.ball.set_active(false); // its probe is off too: only the goal hears
        EXPECT_EQ(scene.journal, (Journal{"goal:exit:Ball"}));
        break;
    case Ending::DestroyBall:
        // The goal's line still carries the ball's name, so the exit has to go out while the
        // object can be asked for it. Nothing after this call uses scene.ball or scene.body.
        scene.world.destroy(scene.ball);
        EXPECT_EQ(scene.journal, (Journal{"goal:exit:Ball"}));
        break;
    case Ending::DisableBallBody:
        // Without its rigid body the ball is static, and static pairs do not report: exit after the step.
        scene.body.set_enabled(false);
        EXPECT_TRUE(scene.journal.empty());
        test::step(scene.world);
        EXPECT_EQ(scene.journal, (Journal{"goal:exit:Ball", "ball:exit:Goal"}));
        break;
    }
    // The following steps find the pair gone as well; they must not report an exit that has
    // already been sent.
    const std::size_t after = scene.journal.size();
    test::step(scene.world, 3);
    EXPECT_EQ(scene.journal.size(), after);
}

INSTANTIATE_TEST_SUITE_P(Endings, TriggerEnding,
                         testing::Values(Ending::DisableTrigger, Ending::DisableBall, Ending::DeactivateBall,
                                         Ending::DestroyBall, Ending::DisableBallBody));

enum class Shape { Box, Sphere, Capsule };

// A shape 1 unit across along x (a capsule stands along y), so two of them touch when 1 apart.
engine::GameObject& make_shape(engine::World& world, std::string name, Shape shape, float x, bool trigger) {
    engine::GameObject& object = world.create_object(std::move(name));
    object.transform().set_position({x, 0, 0});
    // The colliders keep their default sizes. The distances used by the tests below rest on those
    // defaults being 1 across along x, so changing a default moves the point of touching.
    engine::Collider* collider = nullptr;
    switch (shape) {
    case Shape::Box:
        collider = &object.add_component<engine::BoxCollider>();
        break;
    case Shape::Sphere:
        collider = &object.add_component<engine::SphereCollider>();
        break;
    case Shape::Capsule:
        collider = &object.add_component<engine::CapsuleCollider>();
        break;
    }
    // Each Shape sets the pointer in the switch above; a new one needs its own case there before
    // it is used here.
    collider->set_trigger(trigger);
    return object;
}

// The order matters: the first shape stands still at the origin as the trigger, the second is the
// solid one that moves.
struct ShapePair {
    Shape trigger;
    Shape mover;
};

class TriggerShapes : public testing::TestWithParam<ShapePair> {};

// Each shape reaches 0.5 from its centre along x, so centres 1.01 apart leave a gap of 0.01 and
// centres 0.99 apart overlap by 0.01. Only the trigger has a probe, so each event gives one line
// instead of two.
TEST_P(TriggerShapes, EnterOnlyWhenTheShapesReallyTouch) {
    Journal journal;
    engine::World world;
    make_shape(world, "Trigger", GetParam().trigger, 0.0f, true)
        .add_component<test::TriggerProbe>(journal, "trigger");
    engine::GameObject& mover = make_shape(world, "Mover", GetParam().mover, 5.0f, false);
    test::add_body(mover, true);
    test::step(world);
    mover.transform().set_position({1.01f, 0, 0}); // 0.01 apart
    test::step(world, 2);
    EXPECT_TRUE(journal.empty());
    mover.transform().set_position({0.99f, 0, 0}); // 0.01 into each other
    test::step(world, 2);
    EXPECT_EQ(journal, (Journal{"trigger:enter:Mover"}));
    // The way out uses the same 1.01 as the near miss: the exit has to come at the first gap, even
    // one small enough for Bullet to hold on to its contact.
    mover.transform().set_position({1.01f, 0, 0});
    test::step(world);
    EXPECT_EQ(journal, (Journal{"trigger:enter:Mover", "trigger:exit:Mover"}));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerShapes,
    testing::Values(ShapePair{Shape::Box, Shape::Box}, ShapePair{Shape::Box, Shape::Sphere},
                    ShapePair{Shape::Box, Shape::Capsule}, ShapePair{Shape::Sphere, Shape::Box},
                    ShapePair{Shape::Sphere, Shape::Sphere}, ShapePair{Shape::Sphere, Shape::Capsule},
                    ShapePair{Shape::Capsule, Shape::Box}, ShapePair{Shape::Capsule, Shape::Capsule}));

// A trigger box's vertical edge, met along the diagonal by a shape whose near side reaches `depth` past it.
// Bullet has always rounded a box's edges by its collision margin (0.04) against round shapes, and kept
// them sharp against boxes; the game's goals score as they always did.
bool enters_at_edge(Shape mover_shape, float depth) {
    Journal journal;
    engine::World world;
    test::make_box(world, "Goal", {0, 0, 0}, glm::vec3(2.0f), true)
        .add_component<test::TriggerProbe>(journal, "goal");
    // The mover starts far off at x 9 and the first step runs there, so a journal that is not
    // empty at the end can only hold the enter caused by the move to the edge.
    engine::GameObject& mover = make_shape(world, "Mover", mover_shape, 9.0f, false);
    mover.transform().set_rotation(
        glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))); // a box's face on
    test::add_body(mover, true);
    test::step(world);
    // The edge stands at (1, 1) in x and z, and the mover's near side is 0.5 from its centre. A
    // depth of 0.03 puts the centre 0.47 out along the diagonal, so the near side lies 0.03 past
    // the edge; a depth of -0.008 puts it 0.508 out and leaves a gap.
    mover.transform().set_position(glm::vec3(1, 0, 1) + glm::normalize(glm::vec3(1, 0, 1)) * (0.5f - depth));
    test::step(world);
    return !journal.empty();
}

TEST(Triggers, TriggerBoxEdgesAreRoundedByBulletsMarginForRoundShapesOnly) {
    // The rounding takes 0.04 x (sqrt 2 - 1) = 0.017 off the edge along the diagonal.
    EXPECT_FALSE(enters_at_edge(Shape::Sphere, 0.008f));
    // The sphere has to pass the 0.017 that the rounding takes away: 0.008 falls short of it, 0.03
    // goes beyond.
    EXPECT_TRUE(enters_at_edge(Shape::Sphere, 0.03f));
    // Against a box the edge is sharp, so the same 0.008 that was too little for the sphere is
    // enough, and only a real gap keeps the box out.
    EXPECT_TRUE(enters_at_edge(Shape::Box, 0.008f));
    EXPECT_FALSE(enters_at_edge(Shape::Box, -0.008f));
}

TEST(Triggers, ReEnabledColliderEntersAgain) {
    GoalAndBall scene;
    scene.put_ball_in();
    auto& goal = *scene.goal.get_component<engine::BoxCollider>();
    goal.set_enabled(false);
    goal.set_enabled(true);
    // Clearing after both calls drops the first enters and the exits sent by disabling. What is
    // compared then comes from the step alone, and shows that off and on without a step between
    // still counts as a new contact.
    scene.journal.clear();
    test::step(scene.world);
    EXPECT_EQ(scene.journal, (Journal{"goal:enter:Ball", "ball:enter:Goal"}));
}

TEST(Triggers, StaticPairNeverReports) {
    Journal journal;
    engine::World world;
    test::make_box(world, "Goal", {0, 0, 0}, glm::vec3(2.0f), true)
        .add_component<test::TriggerProbe>(journal, "goal");
    // The ball gets no body, so both sides are static. It is moved into the goal and out on the
    // other side to show that neither end of the passage reports.
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, -5});
    test::step(world);
    ball.transform().set_position({0, 0, 0});
    test::step(world, 3);
    ball.transform().set_position({0, 0, 5});
    test::step(world, 3);
    EXPECT_TRUE(journal.empty());
}

TEST(Triggers, TwoSolidCollidersDoNotReport) {
    Journal journal;
    engine::World world;
    // Neither collider is made a trigger. The ball's body makes the pair one that could report, so
    // the missing trigger is what keeps it silent.
    test::make_box(world, "Wall", {0, 0, 0}).add_component<test::TriggerProbe>(journal, "wall");
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0.5f});
    test::add_body(ball, true);
    test::step(world, 3);
    EXPECT_TRUE(journal.empty());
}

// Neither body is dynamic, so there is nothing for the solver to push, yet the overlap must still
// be found. The ball's centre at 1.2 lies outside the bomb's radius of 1; it is the ball's own
// radius that makes them meet.
TEST(Triggers, KinematicTriggerMeetsKinematicBody) {
    Journal journal;
    engine::World world;
    engine::GameObject& bomb = test::make_sphere(world, "Bomb", {0, 0, 0}, 1.0f, true);
    test::add_body(bomb, true);
    bomb.add_component<test::TriggerProbe>(journal, "bomb");
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 1.2f});
    test::add_body(ball, true);
    test::step(world);
    EXPECT_EQ(journal, (Journal{"bomb:enter:Ball"}));
}

TEST(Triggers, DynamicBodyFallingIntoStaticTriggerEnters) {
    Journal journal;
    engine::World world;
    // The pit is 1 high around y -2, so it spans -2.5 to -1.5, and the ball's underside at -0.5
    // has to fall 1 to reach it.
    test::make_box(world, "Pit", {0, -2, 0}, {4, 1, 4}, true)
        .add_component<test::TriggerProbe>(journal, "pit");
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0}, 0.5f);
    test::add_body(ball, false);
    // The count limits the wait, so a missing enter ends in a failed check and not in an endless
    // loop. The check after it must stop the test, as the second loop only runs while there is
    // exactly one line.
    for (int i = 0; i < 100 && journal.empty(); ++i)
        test::step(world);
    ASSERT_EQ(journal, (Journal{"pit:enter:Ball"}));
    // It falls through (triggers push nothing) and leaves from below.
    for (int i = 0; i < 100 && journal.size() == 1; ++i)
        test::step(world);
    EXPECT_EQ(journal, (Journal{"pit:enter:Ball", "pit:exit:Ball"}));
    // The ball's top clears the underside of the pit once its centre is below -3, so a centre
    // under -2.5 proves it left downwards.
    EXPECT_LT(ball.transform().position().y, -2.5f);
}

// Delivery goes pair by pair: both sides of A and the ball hear of it before B's pair begins, and
// exits keep the same order. A and B overlap as well, but both are static, so nothing is reported
// between them.
TEST(Triggers, PairsAreDeliveredInCreationOrderOfTheirColliders) {
    Journal journal;
    engine::World world;
    test::make_box(world, "A", {0, 0, 0}, glm::vec3(2.0f), true)
        .add_component<test::TriggerProbe>(journal, "A");
    test::make_box(world, "B", {0, 0, 0}, glm::vec3(2.0f), true)
        .add_component<test::TriggerProbe>(journal, "B");
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, -9});
    test::add_body(ball, true);
    ball.add_component<test::TriggerProbe>(journal, "ball");
    test::step(world);
    ball.transform().set_position({0, 0, 0});
    test::step(world);
    EXPECT_EQ(journal, (Journal{"A:enter:Ball", "ball:enter:A", "B:enter:Ball", "ball:enter:B"}));
    journal.clear();
    ball.transform().set_position({0, 0, 9});
    test::step(world);
    EXPECT_EQ(journal, (Journal{"A:exit:Ball", "ball:exit:A", "B:exit:Ball", "ball:exit:B"}));
}

TEST(Triggers, ColliderDisabledByAnEarlierEnterGetsNoEnterAndNoExit) {
    Journal journal;
    engine::World world;
    engine::GameObject& a = test::make_box(world, "A", {0, 0, 0}, glm::vec3(2.0f), true);
    engine::GameObject& b = test::make_box(world, "B", {0, 0, 0}, glm::vec3(2.0f), true);
    // The handler runs while the enters of this step are being delivered, when B touches the ball
    // too. B's pair has to be checked again at its turn, and since B never got an enter it must
    // not get an exit either.
    a.add_component<test::TriggerProbe>(journal, "A").on_enter = [&](engine::Collider&) {
        b.get_component<engine::BoxCollider>()->set_enabled(false);
    };
    b.add_component<test::TriggerProbe>(journal, "B");
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, -9});
    test::add_body(ball, true);
    test::step(world);
    ball.transform().set_position({0, 0, 0});
    test::step(world, 2);
    EXPECT_EQ(journal, (Journal{"A:enter:Ball"}));
}

TEST(Triggers, ObjectDestroyedInsideItsOwnEnterLeavesCleanly) {
    Journal journal;
    engine::World world;
    engine::GameObject& bomb = test::make_sphere(world, "Bomb", {0, 0, 0}, 1.0f, true);
    // The bomb's collider is the older one, so its probe hears first, and the handler destroys the
    // bomb between the two halves of one pair. The ball's half then comes up with its partner
    // gone. The extra steps would show a contact left behind.
    bomb.add_component<test::TriggerProbe>(journal, "bomb").on_enter = [&](engine::Collider&) {
        world.destroy(bomb);
    };
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, -9});
    test::add_body(ball, true);
    ball.add_component<test::TriggerProbe>(journal, "ball");
    test::step(world);
    ball.transform().set_position({0, 0, 0});
    test::step(world, 3);
    // The bomb was gone before the ball heard of it: the ball hears nothing, now or later.
    EXPECT_EQ(journal, (Journal{"bomb:enter:Ball"}));
}

TEST(Triggers, IgnoredLayerPairNeverReports) {
    Journal journal;
    engine::World world;
    engine::PhysicsSettings settings;
    settings.layers.set_name(8, "Ball");
    settings.collisions.set_collides(8, 4, false); // Ball and Water
    test::physics(world).configure(settings);
    engine::GameObject& water = test::make_box(world, "Water", {0, 0, 0}, glm::vec3(2.0f), true);
    water.set_layer(4);
    water.add_component<test::TriggerProbe>(journal, "water");
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    ball.set_layer(8);
    test::add_body(ball, true);
    test::step(world, 2);
    EXPECT_TRUE(journal.empty());
    // Changing the layer has to reach a collider that is already in the world: the ball has not
    // moved, and the overlap that was ignored is reported by the next step.
    ball.set_layer(0);
    test::step(world);
    EXPECT_EQ(journal, (Journal{"water:enter:Ball"}));
}

TEST(Triggers, CollidersOfOneObjectDoNotTriggerEachOther) {
    Journal journal;
    engine::World world;
    // The box and the trigger sphere share a centre and the object has a body, so by overlap alone
    // this pair would report.
    engine::GameObject& enemy = test::make_box(world, "Enemy", {0, 0, 0});
    enemy.add_component<engine::SphereCollider>().set_trigger(true);
    test::add_body(enemy, true);
    enemy.add_component<test::TriggerProbe>(journal, "enemy");
    test::step(world, 2);
    EXPECT_TRUE(journal.empty());
}

TEST(Triggers, SecondTriggerColliderOnABodyRidesAlongAndReports) {
    Journal journal;
    engine::World world;
    engine::GameObject& enemy = test::make_box(world, "Enemy", {0, 0, -9});
    auto& reach = enemy.add_component<engine::SphereCollider>();
    reach.set_trigger(true);
    reach.set_radius(2.0f);
    test::add_body(enemy, true);
    enemy.add_component<test::TriggerProbe>(journal, "enemy");
    test::make_box(world, "Block", {0, 0, 0});
    test::step(world);
    // The reach has radius 2, so it now extends down to z 0.2, inside the block. It has no body of
    // its own and must follow the enemy's.
    enemy.transform().set_position({0, 0, 2.2f}); // the box misses the block, the reach touches it
    test::step(world);
    EXPECT_EQ(journal, (Journal{"enemy:enter:Block"}));
}

TEST(Triggers, TurningKinematicOrDynamicInContactKeepsTheContact) {
    GoalAndBall scene;
    scene.put_ball_in();
    // Without gravity the ball stays put while it is dynamic, so an extra exit or enter could only
    // come from the switch dropping the contact and finding it again.
    scene.body.set_use_gravity(false);
    scene.body.set_kinematic(false);
    test::step(scene.world, 2);
    scene.body.set_kinematic(true);
    test::step(scene.world, 2);
    EXPECT_EQ(scene.journal, (Journal{"goal:enter:Ball", "ball:enter:Goal"}));
}

} // namespace
