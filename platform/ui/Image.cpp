#include "platform/ui/Image.hpp"

#include <algorithm>

namespace engine {

void Image::set_fill_amount(float amount) {
    // Written so that NaN fails the comparison and lands on 0.
    m_fill_amount = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

void Image::reflect(Reflector& r) {
    r.field("color", color, "tint");
    r.field("sprite", sprite, "name of the sprite look to draw; empty fills the rect");
    r.field("fillAmount", m_fill_amount, "share of the image shown, 0..1");
    // Data goes through the same clamp as code.
    set_fill_amount(m_fill_amount);
    r.field("fillMethod", fill_method, "how a part fill is cut: from the left, from the bottom, or round");
}

} // namespace engine
