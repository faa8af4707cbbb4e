/*
 * Runs one parameterised test over the meshes MeshBuilder makes, checking their geometry on the
 * CPU with no window or GL. Each case pairs a factory with the size its mesh must have and says
 * whether it is a closed solid. The test walks the index list in threes to check the triangles,
 * then the vertices for unit normals and bounds.
 */
#include "platform/render/MeshBuilder.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using engine::MeshBuilder;
using engine::MeshData;

namespace {

struct ShapeCase {
    std::string name;
    std::function<MeshData()> make;
    bool closed;           // a solid round the origin: every face looks away from it
    // For an open shape only the upper corner is compared, so there this is the maximum on each
    // axis.
    glm::vec3 half_extent; // the bounding box's half size
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ShapeCase's namespace.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class Shapes : public testing::TestWithParam<ShapeCase> {};

// Triangles wind counter-clockwise seen from outside, and each vertex normal agrees with its face: the
// renderer culls and lights by both.
TEST_P(Shapes, FacesLookOutwardAndNormalsAgree) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = c.make();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    int degenerate = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // at() throws on an index past the vertices, which fails the test instead of reading stray
        // memory.
        const auto& a = mesh.vertices.at(mesh.indices[i]);
        const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
        const auto& d = mesh.vertices.at(mesh.indices[i + 2]);
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        // Skipped before normalize, which would give NaN for a zero-area face.
        if (glm::length(face) < 1e-7f) {
            ++degenerate; // the poles of round shapes
            continue;
        }
        const glm::vec3 centre = (a.position + b.position + d.position) / 3.0f;
        // The centroid serves as the outward direction only because closed shapes surround the
        // origin; open ones must face up.
        const glm::vec3 outward = c.closed ? centre : glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_GT(glm::dot(face, outward), 0.0f) << c.name << " triangle " << i / 3;
        EXPECT_GT(glm::dot(glm::normalize(face), a.normal + b.normal + d.normal), 0.0f)
            << c.name << " triangle " << i / 3;
    }
    // At most a quarter may collapse: of 100 triangles, 25 pass and 26 fail.
    EXPECT_LE(degenerate * 4, static_cast<int>(mesh.indices.size() / 3)) << c.name;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis], c.half_extent[axis], 1e-3f) << c.name << " axis " << axis;
        if (c.closed) {
            EXPECT_NEAR(lo[axis], -c.half_extent[axis], 1e-3f) << c.name << " axis " << axis;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Procedural, Shapes,
    testing::Values(ShapeCase{"box", [] { return MeshBuilder::box(); }, true, {0.5f, 0.5f, 0.5f}},
                    ShapeCase{"sphere", [] { return MeshBuilder::sphere(); }, true, {0.5f, 0.5f, 0.5f}},
                    ShapeCase{"capsule", [] { return MeshBuilder::capsule(); }, true, {0.5f, 1.0f, 0.5f}},
                    ShapeCase{"cylinder", [] { return MeshBuilder::cylinder(); }, true, {0.5f, 1.0f, 0.5f}},
                    ShapeCase{"plane", [] { return MeshBuilder::plane(); }, false, {5.0f, 0.0f, 5.0f}},
                    ShapeCase{"arrow", [] { return MeshBuilder::arrow(); }, false, {0.25f, 0.02f, 1.0f}},
                    ShapeCase{"disc", [] { return MeshBuilder::disc(); }, false, {0.5f, 0.0f, 0.5f}}),
    [](const testing::TestParamInfo<ShapeCase>& shape) { return shape.param.name; });

} // namespace
