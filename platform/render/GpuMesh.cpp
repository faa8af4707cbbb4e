/*
 * Holds a mesh on the GPU as one vertex array object with a vertex buffer and an index buffer, and
 * draws it in instanced batches. The constructor uploads the data and records the per-vertex
 * layout in the vertex array. Each draw then adds the per-instance layout to that same vertex
 * array, reading from a buffer the caller owns. Ownership of the three GL names moves between
 * objects, with 0 meaning nothing is held. Construction, drawing and the release of a filled mesh
 * all need the GL context to be current.
 */
#include "platform/render/GpuMesh.hpp"

#include <cstddef>
#include <utility>

namespace engine {

// The count is of indices, not vertices, since that is what the draw call takes. glBufferData
// copies the arrays, so the mesh data may be dropped afterwards.
GpuMesh::GpuMesh(const MeshData& data) : m_count(static_cast<GLsizei>(data.indices.size())) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vertices);
    glGenBuffers(1, &m_indices);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while m_vao is bound; drawing
    // then needs no index buffer bind of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, inset)));
    // Unbinding keeps a later index buffer bind elsewhere from replacing the one recorded here.
    glBindVertexArray(0);
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : m_vao(std::exchange(other.m_vao, 0)), m_vertices(std::exchange(other.m_vertices, 0)),
      m_indices(std::exchange(other.m_indices, 0)), m_count(std::exchange(other.m_count, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    // Without this check a self-move would delete the very buffers it means to keep.
    if (this != &other) {
        release();
        m_vao = std::exchange(other.m_vao, 0);
        m_vertices = std::exchange(other.m_vertices, 0);
        m_indices = std::exchange(other.m_indices, 0);
        m_count = std::exchange(other.m_count, 0);
    }
    return *this;
}

GpuMesh::~GpuMesh() {
    release();
}

void GpuMesh::release() {
    // An empty or moved-from mesh has a zero m_vao and makes no GL calls here.
    if (m_vao) {
        glDeleteVertexArrays(1, &m_vao);
        glDeleteBuffers(1, &m_vertices);
        glDeleteBuffers(1, &m_indices);
    }
    m_vao = m_vertices = m_indices = 0;
}

void GpuMesh::draw_instanced(GLuint instances, std::size_t first, GLsizei count) const {
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // The starting instance is applied as a byte offset in every pointer below: with first = 3,
    // model column 2 is read from 3 * sizeof(Instance) + 32. The pointers are set again on each
    // call because both the buffer and the start can change.
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
        // A divisor of 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(7 + column);
        glVertexAttribPointer(
            7 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(base + offsetof(Instance, normal) + column * sizeof(glm::vec3)));
        glVertexAttribDivisor(7 + column, 1);
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, surface)));
    glVertexAttribDivisor(10, 1);
    glDrawElementsInstanced(GL_TRIANGLES, m_count, GL_UNSIGNED_INT, nullptr, count);
}

} // namespace engine
