#pragma once
// The markup of UI labels: <b>bold</b>, <color=#rrggbb>colour</color> (or #rrggbbaa), <size=N>size</size>.
// Tags nest. A tag that is not one of these, or is malformed or unbalanced, is ordinary text and shows
// as written.

#include "platform/core/Math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color{1.0f};
    float size = 0.0f;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// The runs of `text`, starting in the label's own colour and size; runs of equal style are merged.
std::vector<TextRun> rich_text_runs(std::string_view text, const Color& color, float size);
// The text without its markup.
std::string plain_text(std::string_view text);

} // namespace engine
