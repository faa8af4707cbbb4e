#pragma once
// Triangle meshes on the CPU side: what the procedural shapes produce and what GpuMesh uploads.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // How far a bevel pulls the vertex toward the centre, along each axis, in bevel widths (a box's
    // vertices only; see MeshBuilder::box).
    glm::vec3 inset{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside

    // Appends `other`, its vertices moved by `offset`.
    void append(const MeshData& other, const glm::vec3& offset = glm::vec3(0.0f));
};

} // namespace engine
