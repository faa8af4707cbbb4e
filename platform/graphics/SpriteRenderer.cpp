/*
 * Hands a flat sprite's picture name, colour, size and billboard flag to a Reflector.
 */
#include "platform/graphics/SpriteRenderer.hpp"

namespace engine {

void SpriteRenderer::reflect(Reflector& r) {
    r.field("sprite", sprite);
    r.field("color", color);
    r.field("size", size);
    r.field("billboard", billboard);
}

} // namespace engine
