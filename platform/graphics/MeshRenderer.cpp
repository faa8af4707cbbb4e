/*
 * Exposes the mesh shape and its material slots as named fields to a Reflector.
 */
#include "platform/graphics/MeshRenderer.hpp"

namespace engine {

void MeshRenderer::reflect(Reflector& r) {
    r.field("mesh", mesh, "the procedural shape drawn");
    r.field("materials", materials, "colour slots of the mesh; translucent slots blend");
}

} // namespace engine
