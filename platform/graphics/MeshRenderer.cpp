/*
 * Hands a mesh renderer's shape and material slots to a Reflector.
 */
#include "platform/graphics/MeshRenderer.hpp"

namespace engine {

void MeshRenderer::reflect(Reflector& r) {
    r.field("mesh", mesh);
    r.field("materials", materials);
}

} // namespace engine
