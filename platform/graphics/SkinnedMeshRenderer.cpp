/*
 * Sets up a humanoid's six material slots with default colours and hands the mesh and the slots to
 * a Reflector.
 */
#include "platform/graphics/SkinnedMeshRenderer.hpp"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() : Renderer(humanoid_slots) {
    // The base constructor has already sized the vector to humanoid_slots, so indices 0 to 5
    // exist.
    materials[0].color = Color(0.93f, 0.75f, 0.6f, 1.0f);  // skin
    materials[1].color = Color(0.2f, 0.22f, 0.28f, 1.0f);  // shorts
    materials[2].color = Color(0.12f, 0.12f, 0.12f, 1.0f); // shoes
    materials[3].color = Color(0.3f, 0.2f, 0.12f, 1.0f);   // hair
    materials[4].color = Color(1.0f, 1.0f, 1.0f, 1.0f);    // socks
    materials[5].color = Color(1.0f, 1.0f, 1.0f, 1.0f);    // shirt
}

void SkinnedMeshRenderer::reflect(Reflector& r) {
    r.field("mesh", mesh);
    r.field("materials", materials);
}

} // namespace engine
