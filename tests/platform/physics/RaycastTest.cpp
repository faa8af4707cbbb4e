/*
 * Checks what a ray hits, and the point, normal and distance it reports. Most tests place one or
 * two colliders, often a unit box at z 5, and cast along +z from the origin, so the expected
 * distance is that of the near face. A second group casts, changes something by code (pose,
 * parent, size, layer, enabled state) and casts again without a step, which would expose any stale
 * data. Parameterized suites cover box faces, kinds of body, layer masks and trigger settings.
 */
#include "PhysicsTestSupport.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Physics;
using engine::QueryTriggers;

// Allowance for float rounding on coordinates and distances; the expected values are worked out by
// hand from the shapes' sizes.
constexpr float tolerance = 1e-5f;

// Compares per component, so a failure shows which axis is off.
void expect_near(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One ray and the hit it should give. The direction need not have length one, while the expected
// normal does.
struct AxisRay {
    glm::vec3 origin;
    glm::vec3 direction;
    glm::vec3 point;
    glm::vec3 normal;
    float distance;
};

// A box centred on (1, 2, 3), 2 x 4 x 6: its faces lie at x 0 and 2, y 0 and 4, z 0 and 6.
class RaysAlongAxes : public testing::TestWithParam<AxisRay> {};

TEST_P(RaysAlongAxes, HitTheFaceTheyMeetFirst) {
    engine::World world;
    test::make_box(world, "Box", {1, 2, 3}, {2, 4, 6});
    const AxisRay& ray = GetParam();
    // The ray goes in as given, without being normalized here, so the query has to cope with
    // directions of any length above zero.
    const auto hit = test::physics(world).raycast(ray.origin, ray.direction);
    ASSERT_TRUE(hit);
    expect_near(hit->point, ray.point);
    expect_near(hit->normal, ray.normal);
    EXPECT_NEAR(hit->distance, ray.distance, tolerance);
    EXPECT_EQ(hit->object->name(), "Box");
    // The hit names the very component that was struck, not merely its object.
    EXPECT_EQ(hit->collider, hit->object->get_component<engine::BoxCollider>());
}

// One ray for each of the six faces. Two directions are longer than one unit: from y 9 along (0,
// -2, 0) to the face at y 4 the distance is 5, not 2.5, so distance is measured in world units and
// not in multiples of the direction.
INSTANTIATE_TEST_SUITE_P(Box, RaysAlongAxes,
                         testing::Values(AxisRay{{10, 2, 3}, {-1, 0, 0}, {2, 2, 3}, {1, 0, 0}, 8},
                                         AxisRay{{-5, 1, 1}, {1, 0, 0}, {0, 1, 1}, {-1, 0, 0}, 5},
                                         AxisRay{{1, 9, 3}, {0, -2, 0}, {1, 4, 3}, {0, 1, 0}, 5},
                                         AxisRay{{0.5f, -1, 5}, {0, 1, 0}, {0.5f, 0, 5}, {0, -1, 0}, 1},
                                         AxisRay{{1.5f, 3, 20}, {0, 0, -1}, {1.5f, 3, 6}, {0, 0, 1}, 14},
                                         AxisRay{{1, 2, -0.25f}, {0, 0, 3}, {1, 2, 0}, {0, 0, -1}, 0.25f}));

TEST(Raycast, TurnedScaledAndOffsetBoxIsHitWhereItStands) {
    engine::World world;
    engine::GameObject& object = world.create_object("Block");
    object.transform().set_position({0, 0, 10});
    object.transform().set_euler_angles({0, 90, 0}); // local +x now faces world -z
    object.transform().set_local_scale({2, 1, 1});
    auto& box = object.add_component<engine::BoxCollider>();
    box.set_center({1, 0, 0}); // 2 units along local x after scaling: the box centre is at z 8
    // Rotation, scale and centre offset must all be applied for this to come out right: leaving
    // out the offset alone would put the box centre at z 10 and its near face at z 9.
    const auto hit = test::physics(world).raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // Scaled size along world z is 2: the near face is at z 7.
    expect_near(hit->point, {0, 0, 7});
    expect_near(hit->normal, {0, 0, -1});
}

TEST(Raycast, RayFromInsideASpherePassesOutOfItUnhit) {
    engine::World world;
    test::make_sphere(world, "Around", {0, 0, 0}, 2.0f);
    test::make_box(world, "Beyond", {0, 0, 5});
    // The origin lies inside the sphere of radius 2. The ray neither reports the sphere at
    // distance 0 nor its far wall on the way out, but goes on to the box face at z 4.5.
    const auto hit = test::physics(world).raycast({0.5f, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Beyond");
    EXPECT_NEAR(hit->distance, 4.5f, tolerance);
}

TEST(Raycast, RayFromInsideABoxOrCapsuleIsNotHitByIt) {
    engine::World world;
    test::make_box(world, "Box", {0, 0, 0}, {4, 4, 4});
    engine::GameObject& capsule = world.create_object("Capsule");
    capsule.transform().set_position({10, 0, 0});
    capsule.add_component<engine::CapsuleCollider>();
    // Both rays start just under the top of their shape and point out through it, for example at y
    // 1.9 below the box top at y 2. With nothing beyond, any hit would have to come from the shape
    // around the origin.
    EXPECT_FALSE(test::physics(world).raycast({0, 1.9f, 0}, {0, 1, 0}));
    EXPECT_FALSE(test::physics(world).raycast({10, 0.9f, 0}, {0, 1, 0}));
}

TEST(Raycast, CapsuleIsHitOnItsCapAndOnItsSide) {
    engine::World world;
    engine::GameObject& object = world.create_object("Capsule");
    object.transform().set_position({0, 1, 0});
    auto& capsule = object.add_component<engine::CapsuleCollider>();
    capsule.set_radius(0.5f);
    // The height includes both caps: 3 minus two radii of 0.5 leaves a segment of length 2, and
    // the tips lie at z -1.5 and 1.5.
    capsule.set_height(3.0f);
    capsule.set_direction(engine::CapsuleDirection::Z); // segment from z -1 to z 1
    Physics& physics = test::physics(world);

    const auto cap = physics.raycast({0, 1, 10}, {0, 0, -1});
    ASSERT_TRUE(cap);
    expect_near(cap->point, {0, 1, 1.5f});
    expect_near(cap->normal, {0, 0, 1});

    // At z 0.75 the ray meets the straight part, which ends at z 1, so the normal points straight
    // away from the axis with no z part.
    const auto side = physics.raycast({5, 1, 0.75f}, {-1, 0, 0});
    ASSERT_TRUE(side);
    expect_near(side->point, {0.5f, 1, 0.75f});
    expect_near(side->normal, {1, 0, 0});
}

TEST(Raycast, MaxDistanceEndsTheRay) {
    engine::World world;
    test::make_box(world, "Box", {0, 0, 5}, {1, 1, 1}); // near face at z 4.5
    Physics& physics = test::physics(world);
    // The limits stand 0.1 either side of the face at 4.5, which leaves the exact boundary
    // untested.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
    // From z -1000 the face is 1004.5 away, so unlimited must not hide a short built-in range.
    EXPECT_TRUE(physics.raycast({0, 0, -1000}, {0, 0, 1}, Physics::unlimited));
}

TEST(Raycast, NearestOfSeveralWinsAndEqualDistancesGoToTheOlder) {
    engine::World world;
    // Far is created first, so picking the oldest collider on the ray would give the wrong answer.
    // Near and Twin share a pose and are both met at 3.5; there age decides, and Near is older.
    test::make_box(world, "Far", {0, 0, 8});
    test::make_box(world, "Near", {0, 0, 4});
    test::make_box(world, "Twin", {0, 0, 4});
    const auto hit = test::physics(world).raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Near");
}

TEST(Raycast, SeesPosesSetByCodeWithoutWaitingForAStep) {
    engine::World world;
    engine::GameObject& box = test::make_box(world, "Box", {0, 0, 5});
    Physics& physics = test::physics(world);
    // This first cast comes before the move, so a pose remembered from it would show up as a wrong
    // hit below.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    box.transform().set_position({0, 0, -5}); // behind the ray now
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    const auto behind = physics.raycast({0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(behind);
    EXPECT_NEAR(behind->distance, 4.5f, tolerance);
}

// Static means a collider with no Rigidbody; the other two have one and differ in whether it is
// kinematic.
enum class Motion { Static, Kinematic, Dynamic };

class RaycastAfterMove : public testing::TestWithParam<Motion> {};

TEST_P(RaycastAfterMove, SeesTheNewPoseOfEveryKindOfBody) {
    engine::World world;
    engine::GameObject& box = test::make_box(world, "Box", {0, 0, 5});
    // Gravity is off so that the dynamic box stays at y 0, in line with the rays, while steps run.
    if (GetParam() != Motion::Static)
        test::add_body(box, GetParam() == Motion::Kinematic).set_use_gravity(false);
    Physics& physics = test::physics(world);
    // Stepping first lets the simulation take up the body before code moves it; a move right after
    // creation would be an easier case.
    test::step(world, 2);
    for (const float x : {3.0f, -3.0f}) {
        box.transform().set_position({x, 0, 5});
        // At x 3 or -3 the unit box comes no nearer than 2.5 to the z axis, so a hit here means
        // the old pose is still in use.
        EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
        const auto hit = physics.raycast({x, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &box);
        test::step(world); // and once more after a step has refreshed what it refreshes
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, RaycastAfterMove,
                         testing::Values(Motion::Static, Motion::Kinematic, Motion::Dynamic));

TEST(Raycast, FindsADynamicBodyWhereTheStepLeftIt) {
    engine::World world;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    test::add_body(ball, false).set_velocity({0, 0, 10}); // gravity pulls it down as it goes
    test::step(world, 10);
    // Gravity has changed y as well, so the position is read back rather than worked out. Ten
    // steps of 0.02 s at 10 units a second give about z 2, hence the check for more than 1.5.
    const glm::vec3 at = ball.transform().position();
    ASSERT_GT(at.z, 1.5f);
    // Aimed through the ball's own x and y, the ray meets it head on, exactly one radius of 0.5
    // before its centre.
    const auto hit = test::physics(world).raycast({at.x, at.y, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, at.z - 0.5f, tolerance);
}

TEST(Raycast, SeesAParentsMoveThroughItsChild) {
    engine::World world;
    engine::GameObject& level = world.create_object("Level");
    engine::GameObject& block = test::make_box(world, "Block", {0, 0, 5});
    block.set_parent(&level);
    Physics& physics = test::physics(world);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    // Only the parent is touched. The block keeps its local pose, yet its world position goes to x
    // 3, and the query has to notice.
    level.transform().set_position({3, 0, 0});
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(physics.raycast({3, 0, 0}, {0, 0, 1}));
}

TEST(Raycast, SeesMovesFromHigherUpTheTreeAndReparenting) {
    engine::World world;
    engine::GameObject& level = world.create_object("Level");
    engine::GameObject& group = world.create_object("Group", &level);
    engine::GameObject& block = test::make_box(world, "Block", {0, 0, 5});
    block.set_parent(&group);
    Physics& physics = test::physics(world);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    // The object that moves is two levels above the collider, so looking at the direct parent
    // alone would miss the change.
    level.transform().set_position({3, 0, 0});
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(physics.raycast({3, 0, 0}, {0, 0, 1}));
    // Under an object that moved before this one joined it, keeping its local pose.
    engine::GameObject& elsewhere = world.create_object("Elsewhere");
    elsewhere.transform().set_position({-3, 0, 0});
    EXPECT_TRUE(physics.raycast({3, 0, 0}, {0, 0, 1}));
    // Passing false keeps the local pose (0, 0, 5), so the block lands at x -3 in the world.
    // Neither transform is set at this point: the change of parent alone has to count as a move.
    block.set_parent(&elsewhere, false);
    EXPECT_FALSE(physics.raycast({3, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(physics.raycast({-3, 0, 0}, {0, 0, 1}));
}

TEST(Raycast, DisabledCollidersAndInactiveObjectsAreNotHit) {
    engine::World world;
    engine::GameObject& box = test::make_box(world, "Box", {0, 0, 5});
    auto& collider = *box.get_component<engine::BoxCollider>();
    Physics& physics = test::physics(world);
    // Each state is undone before the next is tried, so every miss has a single cause.
    collider.set_enabled(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    collider.set_enabled(true);
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    box.set_active(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    box.set_active(true);
    // The destroyed object is gone from queries at once, with no tick in between.
    world.destroy(box);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
}

TEST(Raycast, SizeAndScaleChangedByCodeCountAtOnce) {
    engine::World world;
    engine::GameObject& box = test::make_box(world, "Box", {0, 0, 5}); // near face at z 4.5
    Physics& physics = test::physics(world);
    // The box grows about its centre at z 5: a depth of 3 brings the near face to 3.5.
    box.get_component<engine::BoxCollider>()->set_size({1, 1, 3});
    EXPECT_NEAR(physics.raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f, tolerance);
    // Scale multiplies the size already set: 3 times 2 is 6, so the near face moves to z 2.
    box.transform().set_local_scale({1, 1, 2});
    EXPECT_NEAR(physics.raycast({0, 0, 0}, {0, 0, 1})->distance, 2.0f, tolerance);
}

// A box's layer, the mask passed to the ray, and whether they should meet. Bit n of the mask
// stands for layer n.
struct MaskCase {
    int layer;
    engine::LayerMask mask;
    bool hit;
};

class RaycastMask : public testing::TestWithParam<MaskCase> {};

TEST_P(RaycastMask, LeavesOutLayersNotInTheMask) {
    engine::World world;
    engine::GameObject& box = test::make_box(world, "Box", {0, 0, 5});
    box.set_layer(GetParam().layer);
    const auto hit = test::physics(world).raycast({0, 0, 0}, {0, 0, 1}, Physics::unlimited, GetParam().mask);
    EXPECT_EQ(hit.has_value(), GetParam().hit);
}

// Covers a full mask, a mask with just the box's bit, one with just that bit missing, and an empty
// one. Layer 2 is outside the default mask but is still hit when asked for by its own bit. Layer
// 31 is the highest bit of 32, where a shift or sign mistake would show.
INSTANTIATE_TEST_SUITE_P(Layers, RaycastMask,
                         testing::Values(MaskCase{8, engine::all_layers, true},
                                         MaskCase{8, engine::LayerMask{1u << 8}, true},
                                         MaskCase{8, engine::LayerMask{~(1u << 8)}, false},
                                         MaskCase{0, engine::LayerMask{0}, false},
                                         MaskCase{2, engine::default_query_layers, false},
                                         MaskCase{2, engine::LayerMask{1u << 2}, true},
                                         MaskCase{31, engine::default_query_layers, true}));

TEST(Raycast, LayerChangedByCodeCountsAtOnce) {
    engine::World world;
    engine::GameObject& box = test::make_box(world, "Box", {0, 0, 5});
    Physics& physics = test::physics(world);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    // The ray uses its default mask, which leaves this layer out, so the same cast now misses.
    box.set_layer(engine::ignore_raycast_layer);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
}

// The project-wide setting, the argument of the single query, and the outcome when the two are
// combined.
struct TriggerCase {
    bool queries_hit_triggers;
    QueryTriggers triggers;
    bool hit;
};

class RaycastTriggers : public testing::TestWithParam<TriggerCase> {};

TEST_P(RaycastTriggers, FollowTheArgumentOrTheProjectSetting) {
    engine::World world;
    engine::PhysicsSettings settings;
    settings.queries_hit_triggers = GetParam().queries_hit_triggers;
    // Configured before the trigger exists; the setting is then consulted when the ray is cast.
    test::physics(world).configure(settings);
    test::make_box(world, "Goal", {0, 0, 5}, glm::vec3(1.0f), true);
    const auto hit = test::physics(world).raycast({0, 0, 0}, {0, 0, 1}, Physics::unlimited,
                                                  engine::default_query_layers, GetParam().triggers);
    EXPECT_EQ(hit.has_value(), GetParam().hit);
}

// UseGlobal is tried with both values of the setting and follows it. Collide and Ignore are each
// paired with the setting that says the opposite, so the hit or miss shows that the argument wins.
INSTANTIATE_TEST_SUITE_P(Settings, RaycastTriggers,
                         testing::Values(TriggerCase{true, QueryTriggers::UseGlobal, true},
                                         TriggerCase{false, QueryTriggers::UseGlobal, false},
                                         TriggerCase{false, QueryTriggers::Collide, true},
                                         TriggerCase{true, QueryTriggers::Ignore, false}));

TEST(Raycast, HitsTriggersByDefault) {
    engine::World world;
    // No settings and no trigger argument are given, so this pins the defaults of both.
    test::make_box(world, "Goal", {0, 0, 5}, glm::vec3(1.0f), true);
    EXPECT_TRUE(test::physics(world).raycast({0, 0, 0}, {0, 0, 1}));
}

TEST(Raycast, MeaninglessRaysHitNothing) {
    engine::World world;
    // The box spans -50 to 50 on each axis, so a sound ray from z -200 along +z would hit it at
    // distance 150. Each cast below spoils one input: a direction of zero length, a NaN in
    // direction or origin, and a limit that is negative or NaN.
    test::make_box(world, "Box", {0, 0, 0}, glm::vec3(100.0f));
    Physics& physics = test::physics(world);
    const float nan = std::nanf("");
    EXPECT_FALSE(physics.raycast({0, 0, -200}, {0, 0, 0}));
    EXPECT_FALSE(physics.raycast({0, 0, -200}, {0, nan, 1}));
    EXPECT_FALSE(physics.raycast({nan, 0, -200}, {0, 0, 1}));
    EXPECT_FALSE(physics.raycast({0, 0, -200}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(physics.raycast({0, 0, -200}, {0, 0, 1}, nan));
}

TEST(Raycast, EmptyWorldHitsNothing) {
    engine::World world;
    EXPECT_FALSE(test::physics(world).raycast({0, 0, 0}, {1, 0, 0}));
}

} // namespace
