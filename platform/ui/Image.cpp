#include "platform/ui/Image.hpp"

#include <algorithm>

namespace engine {

void Image::set_fill_amount(float amount) {
    // Written so that NaN fails the comparison and lands on 0.
    m_fill_amount = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

void Image::reflect(Reflector& r) {
    r.field("color", color);
    r.field("sprite", sprite);
    r.field("fillAmount", m_fill_amount);
    // Data goes through the same clamp as code.
    set_fill_amount(m_fill_amount);
    r.field("fillMethod", fill_method);
}

} // namespace engine
