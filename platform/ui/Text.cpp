/*
 * Gives the label's four designer fields the names data uses; markup stays in the string until
 * runs() parses it.
 */
#include "platform/ui/Text.hpp"

namespace engine {

void Text::reflect(Reflector& r) {
    r.field("text", text, "the label; rich text tags such as <color> are read");
    r.field("fontSize", font_size, "the height of a line, in reference pixels");
    r.field("color", color, "text colour");
    r.field("alignment", alignment, "where the text sits in its rect");
}

} // namespace engine
