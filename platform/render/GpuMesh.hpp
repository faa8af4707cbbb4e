#pragma once
// A mesh uploaded to the GPU once and drawn many times: attribute 0 position, attribute 1 normal.

#include "platform/render/MeshData.hpp"

#include <epoxy/gl.h>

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

    void draw() const;
    GLsizei index_count() const { return m_count; }

private:
    void release();

    GLuint m_vao = 0;
    GLuint m_vertices = 0;
    GLuint m_indices = 0;
    GLsizei m_count = 0;
};

} // namespace engine
