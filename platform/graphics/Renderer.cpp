/*
 * Writes a colour through the bounds-checked material() lookup, so a bad slot takes the logging
 * branch instead of indexing past the vector.
 */
#include "platform/graphics/Renderer.hpp"

#include "platform/core/GameObject.hpp"

#include <string>

namespace engine {

bool Renderer::set_color(std::size_t slot, const Color& color) {
    Material* m = material(slot);
    if (!m) {
        log(std::string(type_name()) + " on " + game_object().path() + " has no material slot " +
            std::to_string(slot));
        return false;
    }
    m->color = color;
    return true;
}

} // namespace engine
