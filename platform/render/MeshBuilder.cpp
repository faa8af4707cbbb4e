#include "platform/render/MeshBuilder.hpp"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Corners must be given counter-clockwise as seen from the tip of `normal`; the order is not
// checked. Each quad gets four vertices of its own, which keeps its shading flat.
void add_quad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // Read before the corners are added, so it is the index of the first one. For the second face
    // of a box it is 4, giving triangles 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c, d})
        mesh.vertices.push_back({p, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A ring-by-ring surface of revolution around y: `profile(t)` gives (radius, height) and the
// profile normal (radial, vertical) for t in 0..1, bottom to top.
template <class Profile> MeshData revolve(int rings, int segments, Profile profile) {
    MeshData mesh;
    // Both loops include their upper bound, giving (rings + 1) * (segments + 1) vertices: 17 * 25
    // = 425 for the default sphere. Both counts must be at least 1, because t and the angle divide
    // by them.
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const auto [radius, height, n_radial, n_up] = profile(t);
        // The last column lies on the first again, with the same normal, so the surface closes
        // without a visible seam and the index loop needs no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::sin(angle);
            const float cz = std::cos(angle);
            mesh.vertices.push_back({{radius * cx, height, radius * cz},
                                     glm::normalize(glm::vec3(n_radial * cx, n_up, n_radial * cz))});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // `a` is on the lower ring and `b` straight above it; s + 1 is to the right seen from
            // outside. This is why a profile must run from bottom to top: the other way round the
            // triangles would face inward. Where a ring shrinks to a pole, one triangle of each
            // pair collapses to no area.
            const std::uint32_t a = r * stride + s;
            const std::uint32_t b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    return mesh;
}

// revolve unpacks this by position, so the order of the fields matters.
struct ProfilePoint {
    float radius, height, normal_radial, normal_up;
};

// A flat cap of `radius` at `height`, facing up (`up` true) or down.
MeshData cap(float radius, float height, bool up, int segments) {
    MeshData mesh;
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    // The centre is vertex 0 and the rim is 1 to segments + 1, the last rim vertex repeating the
    // first. That lets the fan below use s + 1 even for its final triangle.
    mesh.vertices.push_back({{0.0f, height, 0.0f}, normal});
    for (int s = 0; s <= segments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({{radius * std::sin(angle), height, radius * std::cos(angle)}, normal});
    }
    for (std::uint32_t s = 1; s <= static_cast<std::uint32_t>(segments); ++s) {
        // Rim angles run from +z towards +x, which is counter-clockwise seen from above; a cap
        // facing down needs the reverse.
        if (up)
            mesh.indices.insert(mesh.indices.end(), {0u, s, s + 1});
        else
            mesh.indices.insert(mesh.indices.end(), {0u, s + 1, s});
    }
    return mesh;
}

} // namespace

MeshData MeshBuilder::box(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    MeshData mesh;
    // Along each of a face's two axes: the cube's edge (half a width in, on the chamfer's middle), the
    // face's own edge (a whole width in), the other face edge, the other cube edge.
    static constexpr std::array<float, 4> at{-1.0f, -1.0f, 1.0f, 1.0f};
    static constexpr std::array<bool, 4> outer{true, false, false, true};
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {1.0f, -1.0f}) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (std::size_t j = 0; j < 4; ++j)
                for (std::size_t i = 0; i < 4; ++i) {
                    MeshVertex vertex;
                    vertex.position[axis] = side * h[axis];
                    vertex.position[u] = at[i] * h[u];
                    vertex.position[v] = at[j] * h[v];
                    glm::vec3 normal(0.0f);
                    normal[axis] = side;
                    vertex.inset[u] = outer[i] ? 0.5f : 1.0f;
                    vertex.inset[v] = outer[j] ? 0.5f : 1.0f;
                    if (outer[i] || outer[j])
                        vertex.inset[axis] = 0.5f;
                    if (outer[i])
                        normal[u] = at[i];
                    if (outer[j])
                        normal[v] = at[j];
                    vertex.normal = glm::normalize(normal);
                    mesh.vertices.push_back(vertex);
                }
            // u x v points along +axis: counter-clockwise in (u, v) faces out on the positive side.
            for (std::uint32_t j = 0; j < 3; ++j)
                for (std::uint32_t i = 0; i < 3; ++i) {
                    const std::uint32_t a = base + j * 4 + i;
                    const std::uint32_t b = a + 1;
                    const std::uint32_t c = a + 5;
                    const std::uint32_t d = a + 4;
                    if (side > 0.0f)
                        mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
                    else
                        mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
                }
        }
    return mesh;
}

MeshData MeshBuilder::bevelled(const MeshData& mesh, const glm::vec3& scale, float width) {
    MeshData out = mesh;
    // A bevel never takes more than a fifth of a side, so thin boxes keep flat faces.
    const glm::vec3 w = glm::min(glm::vec3(width), scale * 0.2f) / glm::max(scale, glm::vec3(1e-6f));
    for (MeshVertex& vertex : out.vertices)
        vertex.position -= glm::sign(vertex.position) * vertex.inset * w;
    return out;
}

// On a sphere the normal is the direction from the centre, so the same sine and cosine serve for
// both position and normal.
MeshData MeshBuilder::sphere(float radius, int rings, int segments) {
    return revolve(rings, segments, [radius](float t) {
        const float polar = glm::pi<float>() * (1.0f - t); // pi at the bottom pole, 0 at the top
        const float ring = std::sin(polar);
        const float up = std::cos(polar);
        return ProfilePoint{radius * ring, radius * up, ring, up};
    });
}

// `height` includes both round ends. If it is less than twice the radius, the straight side
// becomes zero and the result is a sphere.
MeshData MeshBuilder::capsule(float radius, float height, int rings, int segments) {
    // The profile runs over the bottom hemisphere, then the straight side, then the top hemisphere;
    // an even split of t keeps the rings of each hemisphere evenly spaced.
    const float half_side = std::fmax(height * 0.5f - radius, 0.0f);
    const int total = rings * 2 + 1;
    return revolve(total, segments, [=](float t) {
        // Turns t back into a ring number. With the default 8 rings there are 17 steps: 0 to 8
        // form the bottom, 8 to 9 the side, 9 to 17 the top. Neighbouring branches give the same
        // point where they meet, so rounding at a boundary does no harm. Step 4 has a polar angle
        // of 135 degrees, hence radius 0.354 and height -0.5 - 0.354 = -0.854.
        const float step = t * static_cast<float>(total);
        if (step <= static_cast<float>(rings)) {
            const float polar = glm::half_pi<float>() * (1.0f + (1.0f - step / static_cast<float>(rings)));
            const float ring = std::sin(polar);
            const float up = std::cos(polar);
            return ProfilePoint{radius * ring, -half_side + radius * up, ring, up};
        }
        if (step <= static_cast<float>(rings + 1))
            return ProfilePoint{radius, -half_side + 2.0f * half_side * (step - static_cast<float>(rings)),
                                1.0f, 0.0f};
        const float polar = glm::half_pi<float>() *
                            (1.0f - (step - static_cast<float>(rings + 1)) / static_cast<float>(rings));
        const float ring = std::sin(polar);
        const float up = std::cos(polar);
        return ProfilePoint{radius * ring, half_side + radius * up, ring, up};
    });
}

// The side is a single band with horizontal normals. The caps bring their own rim vertices with
// vertical normals, which keeps the edge between them crisp.
MeshData MeshBuilder::cylinder(float radius, float height, int segments) {
    const float half = height * 0.5f;
    MeshData mesh = revolve(1, segments, [=](float t) {
        return ProfilePoint{radius, -half + height * t, 1.0f, 0.0f};
    });
    mesh.append(cap(radius, half, true, segments));
    mesh.append(cap(radius, -half, false, segments));
    return mesh;
}

MeshData MeshBuilder::plane(float size) {
    const float h = size * 0.5f;
    MeshData mesh;
    add_quad(mesh, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}, {0, 1, 0});
    return mesh;
}

MeshData MeshBuilder::arrow() {
    // A shaft and a head, both flat quads lifted a hair above the ground so they never fight it.
    constexpr float lift = 0.02f;
    MeshData mesh;
    // The shaft runs to 0.62 while the head starts at 0.6, so the two overlap and leave no gap.
    add_quad(mesh, {-0.09f, lift, 0.62f}, {0.09f, lift, 0.62f}, {0.09f, lift, 0.0f}, {-0.09f, lift, 0.0f},
             {0, 1, 0});
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{-0.25f, lift, 0.6f}, {0, 1, 0}});
    mesh.vertices.push_back({{0.0f, lift, 1.0f}, {0, 1, 0}});
    mesh.vertices.push_back({{0.25f, lift, 0.6f}, {0, 1, 0}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    return mesh;
}

MeshData MeshBuilder::disc(float radius, int segments) {
    return cap(radius, 0.0f, true, segments);
}

} // namespace engine
