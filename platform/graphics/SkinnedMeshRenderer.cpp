/*
 * Gives a fresh renderer one colour per humanoid body part and exposes its mesh and materials by
 * name. The constructor asks the base for six slots first, since the colour assignments index
 * straight into them.
 */
#include "platform/graphics/SkinnedMeshRenderer.hpp"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() : Renderer(humanoid_slots) {
    materials[skin_slot].color = Color(0.93f, 0.75f, 0.6f, 1.0f);
    materials[shorts_slot].color = Color(0.2f, 0.22f, 0.28f, 1.0f);
    materials[shoes_slot].color = Color(0.12f, 0.12f, 0.12f, 1.0f);
    materials[hair_slot].color = Color(0.3f, 0.2f, 0.12f, 1.0f);
    materials[socks_slot].color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    materials[shirt_slot].color = Color(1.0f, 1.0f, 1.0f, 1.0f);
}

// The slots sit in a list, so their order must match the slot constants.
void SkinnedMeshRenderer::reflect(Reflector& r) {
    r.field("mesh", mesh, "the procedural shape drawn, posed by the animator");
    r.field("materials", materials, "colour slots of the humanoid: six, one per body part");
}

} // namespace engine
