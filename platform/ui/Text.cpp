/*
 * Passes the label's text, font size, colour and alignment to the reflector.
 */
#include "platform/ui/Text.hpp"

namespace engine {

void Text::reflect(Reflector& r) {
    r.field("text", text);
    r.field("fontSize", font_size);
    r.field("color", color);
    r.field("alignment", alignment);
}

} // namespace engine
