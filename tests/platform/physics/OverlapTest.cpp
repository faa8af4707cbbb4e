/*
 * Checks which colliders a sphere query returns, and in what order. Each test builds its own world
 * with the shared builders, queries it without running a physics step, and compares the result as
 * a list of object names. Because lists are compared element by element, a wrong order fails just
 * as a missing collider does. The cases cover reach by shape, layer mask, trigger setting, moves
 * made by code, and spheres whose numbers make no sense.
 */
#include "PhysicsTestSupport.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::QueryTriggers;

// Turns the result into names in the same order, so comparing with a literal list checks order as
// well as membership.
std::vector<std::string> names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> out;
    for (const engine::Collider* c : colliders)
        out.push_back(c->game_object().name());
    return out;
}

// Shapes around the origin, each just inside or just outside a sphere of radius 2 there.
void build_ring(engine::World& world) {
    test::make_sphere(world, "SphereIn", {2.4f, 0, 0}, 0.5f);   // nearest point at 1.9
    test::make_sphere(world, "SphereOut", {-2.6f, 0, 0}, 0.5f); // 2.1
    test::make_box(world, "BoxIn", {0, 0, 2.45f});              // near face at z 1.95
    test::make_box(world, "BoxOut", {0, 0, -2.55f});            // 2.05
    // A box whose corner, not a face, comes nearest: (1.5, 1.5, 0) lies 2.12 away.
    test::make_box(world, "CornerOut", {2, 2, 0});
    // Lying along x, this capsule turns its side to the origin: its axis passes 2.45 away, so it
    // is in range as long as its radius is at least 0.45.
    engine::GameObject& capsule = world.create_object("CapsuleIn");
    capsule.transform().set_position({0, 2.45f, 0});
    capsule.add_component<engine::CapsuleCollider>().set_direction(engine::CapsuleDirection::X);
    engine::GameObject& standing = world.create_object("CapsuleOut");
    standing.transform().set_position({0, -3.05f, 0}); // its upper cap reaches y -2.05
    standing.add_component<engine::CapsuleCollider>();
}

TEST(OverlapSphere, FindsExactlyTheCollidersWithinItsRadiusInCreationOrder) {
    engine::World world;
    build_ring(world);
    const auto found = test::physics(world).overlap_sphere({0, 0, 0}, 2.0f);
    EXPECT_EQ(names(found), (std::vector<std::string>{"SphereIn", "BoxIn", "CapsuleIn"}));
}

TEST(OverlapSphere, OrderDoesNotDependOnWhereCollidersAre) {
    engine::World world;
    // The boxes are made out of order along x (5, -5, 0) and at unequal distances, so a result
    // sorted by position or by nearness would not match.
    test::make_box(world, "First", {5, 0, 0});
    test::make_box(world, "Second", {-5, 0, 0});
    test::make_box(world, "Third", {0, 0, 0});
    EXPECT_EQ(names(test::physics(world).overlap_sphere({0, 0, 0}, 10.0f)),
              (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST(OverlapSphere, TouchingCountsAndACentreInsideCounts) {
    engine::World world;
    test::make_box(world, "Touched", {0, 0, 1.5f}); // near face at z 1
    test::make_box(world, "Around", {10, 0, 0}, glm::vec3(4.0f));
    engine::Physics& physics = test::physics(world);
    // The gap to the face equals the radius exactly, so this pins the limit as inclusive. Around
    // spans x 8 to 12 and stays out.
    EXPECT_EQ(names(physics.overlap_sphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"Touched"}));
    // A radius of zero is still a valid query: it asks which colliders contain the point.
    EXPECT_EQ(names(physics.overlap_sphere({10, 0, 0}, 0.0f)), (std::vector<std::string>{"Around"}));
}

TEST(OverlapSphere, MaskAndTriggerSettingFilter) {
    engine::World world;
    test::make_box(world, "Wall", {1, 0, 0});
    test::make_box(world, "Goal", {-1, 0, 0}, glm::vec3(1.0f), true);
    engine::GameObject& hidden = test::make_box(world, "Hidden", {0, 1, 0});
    hidden.set_layer(engine::ignore_raycast_layer);
    engine::Physics& physics = test::physics(world);
    // With no mask given, the query reaches the ignore-raycast layer too, unlike a raycast with
    // its default mask.
    EXPECT_EQ(names(physics.overlap_sphere({0, 0, 0}, 2.0f)),
              (std::vector<std::string>{"Wall", "Goal", "Hidden"}));
    EXPECT_EQ(names(physics.overlap_sphere({0, 0, 0}, 2.0f, engine::default_query_layers)),
              (std::vector<std::string>{"Wall", "Goal"}));
    EXPECT_EQ(names(physics.overlap_sphere({0, 0, 0}, 2.0f, engine::all_layers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Wall", "Hidden"}));
}

TEST(OverlapSphere, SeesAColliderMovedByCodeAtOnce) {
    engine::World world;
    engine::GameObject& box = test::make_box(world, "Box", {20, 0, 0});
    engine::Physics& physics = test::physics(world);
    EXPECT_TRUE(physics.overlap_sphere({0, 0, 0}, 1.0f).empty());
    // No step runs between the move and the second query, so the query itself has to pick up the
    // new pose.
    box.transform().set_position({0, 0, 0});
    EXPECT_EQ(physics.overlap_sphere({0, 0, 0}, 1.0f).size(), 1u);
}

TEST(OverlapSphere, MeaninglessSpheresFindNothing) {
    engine::World world;
    test::make_box(world, "Box", {0, 0, 0});
    engine::Physics& physics = test::physics(world);
    // The box surrounds the origin, so even the smallest valid sphere there would find it; the bad
    // number alone empties the result.
    EXPECT_TRUE(physics.overlap_sphere({0, 0, 0}, -1.0f).empty());
    EXPECT_TRUE(physics.overlap_sphere({0, 0, 0}, std::nanf("")).empty());
    EXPECT_TRUE(physics.overlap_sphere({std::nanf(""), 0, 0}, 1.0f).empty());
}

} // namespace
