#pragma once
// A UI picture, laid out by the RectTransform on its object: a named sprite (or a plain rectangle when
// the name is empty) tinted by `color`, of which only the `fill_amount` part is drawn: from the left for
// a horizontal fill, from the bottom for a vertical one, clockwise from twelve o'clock for a radial one.

#include "platform/core/Component.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial };

inline constexpr std::array<std::string_view, 3> fill_method_names{"horizontal", "vertical", "radial"};

constexpr std::span<const std::string_view> enum_names(FillMethod) {
    return fill_method_names;
}

class Image : public Component {
public:
    static constexpr std::string_view type_name = "Image";

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sprite;
    // 0 draws nothing, 1 the whole picture.
    float fill_amount() const { return m_fill_amount; }
    // Clamped to 0..1; a value that is not a number reads as 0.
    void set_fill_amount(float amount);
    FillMethod fill_method = FillMethod::Horizontal;

    void reflect(Reflector& r) override;

private:
    float m_fill_amount = 1.0f;
};

} // namespace engine
