/*
 * Lists the sprite's four public fields, under the names data uses, for whatever reflector is
 * passed in.
 */
#include "platform/graphics/SpriteRenderer.hpp"

namespace engine {

void SpriteRenderer::reflect(Reflector& r) {
    r.field("sprite", sprite, "name of the sprite look to draw");
    r.field("color", color, "tint");
    r.field("size", size, "width and height, world units");
    r.field("billboard", billboard, "always faces the camera");
}

} // namespace engine
