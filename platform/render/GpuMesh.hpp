#pragma once
// A mesh uploaded to the GPU once and drawn many times: attribute 0 position, 1 normal, 11 bevel inset. Drawn
// instanced, each instance brings a model matrix (attributes 2 to 5, by column), a colour (6) and the
// matrix for normals (7 to 9, by column), worked out once per instance rather than per vertex, and four
// numbers of its surface's finish (10).

#include "platform/render/Gl.hpp"
#include "platform/render/MeshData.hpp"

#include <cstddef>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data);
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    ~GpuMesh();

    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::mat3 normal; // inverse transpose of the model's linear part
        glm::vec4 surface;
    };

    // Draws `count` instances read from `instances` (a buffer of Instance) starting at instance `first`.
    void draw_instanced(GLuint instances, std::size_t first, GLsizei count) const;

private:
    void release();

    GLuint m_vao = 0;
    GLuint m_vertices = 0;
    GLuint m_indices = 0;
    GLsizei m_count = 0;
};

} // namespace engine
