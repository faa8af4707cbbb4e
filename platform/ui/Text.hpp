#pragma once
// A UI text label, laid out by the RectTransform on its object and drawn in DejaVu Sans Bold. The text
// may carry simple markup (see RichText.hpp); `plain_text()` gives it without, as a reader sees it.

#include "platform/core/Component.hpp"
#include "platform/ui/RichText.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr std::array<std::string_view, 9> text_alignment_names{
    "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
    "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};

constexpr std::span<const std::string_view> enum_names(TextAlignment) {
    return text_alignment_names;
}

class Text : public Component {
public:
    static constexpr std::string_view type_name = "Text";

    // Room for a label's usual length, so that the game changing a text in play allocates nothing.
    Text() { text.reserve(32); }

    std::string text;
    float font_size = 36.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::MiddleCenter;

    std::string plain_text() const { return engine::plain_text(text); }
    // The styled runs the presentation draws.
    std::vector<TextRun> runs() const { return rich_text_runs(text, color, font_size); }

    void reflect(Reflector& r) override;
};

} // namespace engine
