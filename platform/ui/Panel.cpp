/*
 * Exposes a panel's fill colour to the reflector as its data.
 */
#include "platform/ui/Panel.hpp"

namespace engine {

void Panel::reflect(Reflector& r) {
    r.field("color", color, "fill colour");
}

} // namespace engine
