#include "platform/ui/Text.hpp"

#include "platform/core/EnabledField.hpp"

namespace engine {

void Text::reflect(Reflector& r) {
    r.field("text", text);
    r.field("fontSize", font_size);
    r.field("color", color);
    r.field("alignment", alignment);
    reflect_enabled(r, *this);
}

} // namespace engine
