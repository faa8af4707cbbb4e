/*
 * Turns label markup into styled runs. tokenize() cuts the text into plain stretches and tags,
 * match_tags() marks the tags that have a partner, and rich_text_runs() walks the tokens with a
 * stack of styles, sending unmatched tags out as text. Tokens are views into the caller's string,
 * which must stay alive until append() has copied the text into runs.
 */
#include "platform/ui/RichText.hpp"

#include <charconv>
#include <cstddef>
#include <optional>

namespace engine {

namespace {

enum class TagKind { Bold, Color, Size };

struct Token {
    std::string_view raw; // as written
    bool is_tag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    Color color{1.0f};
    float size = 0.0f;
    bool matched = false; // a tag with its partner; unmatched tags are text
};

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> parse_hex_color(std::string_view s) {
    // Only 7 or 9 characters pass, so the loop below always reads whole pairs of digits. With 7,
    // the fourth channel keeps its initial value.
    if (s.size() < 2 || s[0] != '#' || (s.size() != 7 && s.size() != 9))
        return std::nullopt;
    Color color{1.0f};
    for (std::size_t i = 0; 1 + 2 * i < s.size(); ++i) {
        const auto high = hex_digit(s[1 + 2 * i]);
        const auto low = hex_digit(s[2 + 2 * i]);
        if (!high || !low)
            return std::nullopt;
        // The pair "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
        color[static_cast<int>(i)] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return color;
}

std::optional<float> parse_size(std::string_view s) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string must be consumed, so "12px" is refused. The negated comparison also refuses
    // NaN, which from_chars can parse.
    if (error != std::errc() || end != s.data() + s.size() || !(value > 0.0f))
        return std::nullopt;
    return value;
}

// Reads the tag `inner` (the text between '<' and '>'); false when it is not one of ours.
bool read_tag(std::string_view inner, Token& token) {
    token.closing = !inner.empty() && inner[0] == '/';
    if (token.closing) {
        inner.remove_prefix(1);
        if (inner == "b")
            token.kind = TagKind::Bold;
        else if (inner == "color")
            token.kind = TagKind::Color;
        else if (inner == "size")
            token.kind = TagKind::Size;
        else
            return false;
        return true;
    }
    if (inner == "b") {
        token.kind = TagKind::Bold;
        return true;
    }
    constexpr std::string_view color_prefix = "color=";
    constexpr std::string_view size_prefix = "size=";
    if (inner.starts_with(color_prefix)) {
        const auto color = parse_hex_color(inner.substr(color_prefix.size()));
        token.kind = TagKind::Color;
        token.color = color.value_or(Color{});
        return color.has_value();
    }
    if (inner.starts_with(size_prefix)) {
        const auto size = parse_size(inner.substr(size_prefix.size()));
        token.kind = TagKind::Size;
        token.size = size.value_or(0.0f);
        return size.has_value();
    }
    return false;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t text_start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        // Made anew for each attempt, because read_tag() writes fields even when it returns false.
        Token tag;
        if (close == std::string_view::npos || !read_tag(text.substr(i + 1, close - i - 1), tag)) {
            // Moves on by one character, not past the '>', so a tag starting later is still found:
            // in "a<<b>" the first '<' fails with "<b" and the second gives the tag "b".
            ++i;
            continue;
        }
        if (i > text_start)
            tokens.push_back(Token{text.substr(text_start, i - text_start)});
        tag.raw = text.substr(i, close - i + 1);
        tag.is_tag = true;
        tokens.push_back(tag);
        i = close + 1;
        text_start = i;
    }
    if (text_start < text.size())
        tokens.push_back(Token{text.substr(text_start)});
    return tokens;
}

// Pairs each closing tag with the innermost open tag, if that one is of its kind.
void match_tags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.is_tag)
            continue;
        if (!t.closing) {
            open.push_back(i);
            continue;
        }
        // Only the innermost open tag is tried. In "<b><size=20>x</b>" the closing tag meets the
        // size tag, so nothing is popped and all three tags stay text. Matched pairs are therefore
        // properly nested, which rich_text_runs() relies on.
        if (!open.empty() && tokens[open.back()].kind == t.kind) {
            t.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

void append(std::vector<TextRun>& runs, std::string_view text, const TextRun& style) {
    if (text.empty())
        return;
    // Extends the last run when the style is the same, so an unmatched tag and the text around it
    // end up in one run.
    if (!runs.empty() && runs.back().color == style.color && runs.back().size == style.size &&
        runs.back().bold == style.bold) {
        runs.back().text += text;
        return;
    }
    TextRun run = style;
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

} // namespace

std::vector<TextRun> rich_text_runs(std::string_view text, const Color& color, float size) {
    std::vector<Token> tokens = tokenize(text);
    match_tags(tokens);
    // The bottom entry is the label's own style. Each matched closing tag pops what its opening
    // tag pushed, so this entry is never removed and back() is valid throughout.
    std::vector<TextRun> styles{TextRun{{}, color, size, false}};
    std::vector<TextRun> runs;
    for (const Token& t : tokens) {
        if (!t.is_tag || !t.matched) {
            append(runs, t.raw, styles.back());
            continue;
        }
        if (t.closing) {
            styles.pop_back();
            continue;
        }
        // Starts from a copy of the enclosing style and changes one property, so a size tag inside
        // a bold one gives bold text of that size.
        TextRun style = styles.back();
        switch (t.kind) {
        case TagKind::Bold:
            style.bold = true;
            break;
        case TagKind::Color:
            style.color = t.color;
            break;
        case TagKind::Size:
            style.size = t.size;
            break;
        }
        styles.push_back(style);
    }
    return runs;
}

std::string plain_text(std::string_view text) {
    std::string out;
    // The colour and size are placeholders, as only the text of the runs is used. Unmatched tags
    // stay in the result.
    for (const TextRun& run : rich_text_runs(text, Color{1.0f}, 1.0f))
        out += run.text;
    return out;
}

} // namespace engine
