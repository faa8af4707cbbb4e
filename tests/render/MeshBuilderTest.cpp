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
    testing::Values(ShapeCase{"box",
                              [] { return MeshBuilder::bevelled(MeshBuilder::box(), glm::vec3(1.0f), 0.1f); },
                              true,
                              {0.5f, 0.5f, 0.5f}},
                    ShapeCase{"sphere", [] { return MeshBuilder::sphere(); }, true, {0.5f, 0.5f, 0.5f}},
                    ShapeCase{"capsule", [] { return MeshBuilder::capsule(); }, true, {0.5f, 1.0f, 0.5f}},
                    ShapeCase{"cylinder", [] { return MeshBuilder::cylinder(); }, true, {0.5f, 1.0f, 0.5f}},
                    ShapeCase{"plane", [] { return MeshBuilder::plane(); }, false, {5.0f, 0.0f, 5.0f}},
                    ShapeCase{"arrow", [] { return MeshBuilder::arrow(); }, false, {0.25f, 0.02f, 1.0f}},
                    ShapeCase{"disc", [] { return MeshBuilder::disc(); }, false, {0.5f, 0.0f, 0.5f}}),
    [](const testing::TestParamInfo<ShapeCase>& shape) { return shape.param.name; });

// The plain box is the unit cube: with no bevel every vertex sits on a corner, an edge or a face of it.
TEST(Box, WithoutABevelIsTheUnitCube) {
    for (const auto& v : MeshBuilder::box().vertices)
        EXPECT_FLOAT_EQ(
            glm::max(glm::abs(v.position.x), glm::max(glm::abs(v.position.y), glm::abs(v.position.z))), 0.5f);
}

// A bevel is as wide on every edge in the world, whatever the scale, stays within a fifth of a thin side,
// and leaves the box closed: wherever two faces meet, their vertices meet at one place with one normal.
TEST(Box, BevelledEdgesMeetWithOneNormalAtAnyScale) {
    for (const glm::vec3 scale :
         {glm::vec3(1.0f), glm::vec3(16.0f, 1.0f, 32.0f), glm::vec3(0.5f, 2.5f, 33.4f)}) {
        const MeshData plain = MeshBuilder::box();
        const MeshData mesh = MeshBuilder::bevelled(plain, scale, 0.08f);
        std::vector<std::pair<glm::vec3, glm::vec3>> seen; // world place, normal in the world
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const glm::vec3 world = mesh.vertices[i].position * scale;
            const glm::vec3 pulled = (plain.vertices[i].position - mesh.vertices[i].position) * scale;
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(pulled[axis]), std::min(0.08f, scale[axis] * 0.2f) + 1e-5f);
            seen.emplace_back(world, mesh.vertices[i].normal);
        }
        int shared = 0;
        for (std::size_t i = 0; i < seen.size(); ++i)
            for (std::size_t j = i + 1; j < seen.size(); ++j)
                if (glm::distance(seen[i].first, seen[j].first) < 1e-4f) {
                    ++shared;
                    EXPECT_LT(glm::distance(seen[i].second, seen[j].second), 1e-4f)
                        << "scale " << scale.x << " x " << scale.y << " x " << scale.z;
                }
        // Each of the twelve edges is shared along its two inner points and each of the eight corners by
        // three faces (three pairs).
        EXPECT_EQ(shared, 12 * 2 + 8 * 3);
    }
}

} // namespace
