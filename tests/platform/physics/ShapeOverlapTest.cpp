// Two shapes at a pose against each other, each placed just apart (a gap of +0.01) and just into each
// other (-0.01) where only one feature pair can meet: faces, corners, edges crossing, a capsule's side.

#include "platform/physics/ShapeQueries.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using engine::ShapeGeometry;
using engine::ShapeKind;

ShapeGeometry box(glm::vec3 half) {
    ShapeGeometry g;
    g.kind = ShapeKind::Box;
    g.half_extents = half;
    return g;
}

ShapeGeometry sphere(float radius) {
    ShapeGeometry g;
    g.kind = ShapeKind::Sphere;
    g.radius = radius;
    return g;
}

ShapeGeometry capsule(float radius, float half_segment, int axis) {
    ShapeGeometry g;
    g.kind = ShapeKind::Capsule;
    g.radius = radius;
    g.half_segment = half_segment;
    g.axis = axis;
    return g;
}

glm::quat turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

const float root2 = std::sqrt(2.0f);
const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);

// Both shapes placed in the world; the case's pose of b for a gap g.
struct Case {
    std::string name;
    ShapeGeometry a;
    glm::quat a_rotation;
    ShapeGeometry b;
    glm::quat b_rotation;
    glm::vec3 (*b_centre)(float gap);
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

bool overlap(const Case& c, float gap) {
    // b in a's frame, as the physics world hands it over.
    const glm::quat to_a = glm::inverse(c.a_rotation);
    const glm::mat3 axes = glm::mat3_cast(to_a * c.b_rotation);
    return engine::shapes_overlap(c.a, c.b, axes, to_a * c.b_centre(gap));
}

class ShapeOverlap : public testing::TestWithParam<Case> {};

TEST_P(ShapeOverlap, ApartByAHairIsApartAndIntoByAHairOverlaps) {
    EXPECT_FALSE(overlap(GetParam(), 0.01f));
    EXPECT_TRUE(overlap(GetParam(), -0.01f));
    EXPECT_TRUE(overlap(GetParam(), -0.3f));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlap,
    testing::Values(
        Case{"BoxFaceToFace", box({0.5f, 0.5f, 0.5f}), none, box({1.0f, 0.25f, 2.0f}), none,
             [](float g) { return glm::vec3(1.5f + g, 0.2f, 0.3f); }},
        // b's vertical edge points at a's face.
        Case{"BoxEdgeToFace", box({0.5f, 0.5f, 0.5f}), none, box({0.5f, 0.5f, 0.5f}), turn(45, {0, 1, 0}),
             [](float g) { return glm::vec3(0.5f + 0.5f * root2 + g, 0.0f, 0.0f); }},
        // a's top edge runs along z, b's bottom edge along x, one above the other: no face of either
        // parts them, only their edges' cross product (the world's y axis).
        Case{"BoxEdgeAcrossEdge", box({0.5f, 0.5f, 0.5f}), turn(45, {0, 0, 1}), box({0.5f, 0.5f, 0.5f}),
             turn(45, {1, 0, 0}), [](float g) { return glm::vec3(0.0f, root2 + g, 0.0f); }},
        Case{"SphereToBoxCorner", box({0.5f, 1.0f, 0.5f}), turn(30, {0, 1, 0}), sphere(0.35f), none,
             [](float g) {
                 const glm::vec3 corner = turn(30, {0, 1, 0}) * glm::vec3(0.5f, 1.0f, 0.5f);
                 return corner + glm::normalize(turn(30, {0, 1, 0}) * glm::vec3(1.0f)) * (0.35f + g);
             }},
        Case{"SphereToSphere", sphere(0.5f), none, sphere(0.25f), none,
             [](float g) { return glm::normalize(glm::vec3(1, 2, 3)) * (0.75f + g); }},
        // A long capsule crossing past a box's vertical edge: the nearest point is inside its segment.
        Case{"CapsuleSideToBoxEdge", box({0.5f, 0.5f, 0.5f}), none, capsule(0.25f, 2.0f, 1),
             turn(-135, {0, 0, 1}),
             [](float g) {
                 return glm::vec3(0.5f) * glm::vec3(1, 1, 0) + glm::vec3(1, 1, 0) / root2 * (0.25f + g);
             }},
        Case{"BoxToCapsuleEnd", capsule(0.25f, 1.0f, 0), none, box({0.5f, 0.5f, 0.5f}), turn(20, {1, 0, 0}),
             [](float g) { return glm::vec3(1.25f + 0.5f + g, 0.0f, 0.0f); }},
        Case{"CapsuleAcrossCapsule", capsule(0.25f, 1.0f, 0), none, capsule(0.5f, 1.0f, 2), none,
             [](float g) { return glm::vec3(0.3f, 0.75f + g, -0.2f); }},
        Case{"CapsuleBesideCapsule", capsule(0.25f, 1.0f, 1), none, capsule(0.25f, 3.0f, 0),
             turn(90, {0, 0, 1}), [](float g) { return glm::vec3(0.0f, 0.0f, 0.5f + g); }},
        Case{"CapsuleEndToSphere", capsule(0.25f, 1.0f, 2), turn(40, {1, 1, 0}), sphere(0.5f), none,
             [](float g) {
                 return turn(40, {1, 1, 0}) * glm::vec3(0.0f, 0.0f, 1.0f + 0.75f + g);
             }}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(ShapeOverlap, TouchingCounts) {
    EXPECT_TRUE(
        engine::shapes_overlap(box(glm::vec3(0.5f)), box(glm::vec3(0.5f)), glm::mat3(1.0f), {1, 0, 0}));
    EXPECT_TRUE(engine::shapes_overlap(sphere(0.5f), sphere(0.5f), glm::mat3(1.0f), {0, 1, 0}));
}

} // namespace
