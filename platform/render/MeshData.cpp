/*
 * Merges one mesh into another: vertices are copied and moved, and copied indices are raised by
 * the vertex count held beforehand.
 */
#include "platform/render/MeshData.hpp"

namespace engine {

void MeshData::append(const MeshData& other, const glm::vec3& offset) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position += offset;
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices)
        indices.push_back(base + i);
}

} // namespace engine
