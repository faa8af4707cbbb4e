#include "platform/ui/Panel.hpp"

#include "platform/core/EnabledField.hpp"

namespace engine {

void Panel::reflect(Reflector& r) {
    r.field("color", color);
    reflect_enabled(r, *this);
}

} // namespace engine
