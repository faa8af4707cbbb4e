/*
 * Turns arbitrary bytes into text that fits on one line of a message. The three public functions
 * share append_escaped, which walks the input one UTF-8 sequence at a time and reports whether it
 * reached the end; they differ in the limit, the quotes and the note of the full length. Limits
 * count input bytes, so the escaped result can be longer.
 */
#include "platform/core/Excerpt.hpp"

#include <algorithm>

namespace engine {

namespace {

// Length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one.
std::size_t utf8_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length: 0xc3 shifted right by 5 is 6, so two bytes. A
    // continuation byte such as 0xa9 matches no case and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xe  ? 3
                               : (lead >> 3) == 0x1e ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80)
            return 0;
    return length;
}

void append_hex(std::string& out, unsigned char byte) {
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xf];
}

// Appends `text` escaped, up to `max_bytes` of it; false when it was cut short.
bool append_escaped(std::string& out, std::string_view text, std::size_t max_bytes, bool quotes) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = utf8_length(text, at);
        // Stops before a sequence that would cross the limit, so none is split: with 60 allowed, a
        // two-byte character at offset 59 is left out.
        if (at + std::max<std::size_t>(length, 1) > max_bytes)
            return false;
        const char c = text[at];
        if (length > 1) {
            out.append(text.substr(at, length));
        } else if (length == 0) {
            append_hex(out, static_cast<unsigned char>(c));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            append_hex(out, static_cast<unsigned char>(c));
        } else if (quotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
        // A stray byte has length 0 but must still advance by one, or the loop would never end.
        at += std::max<std::size_t>(length, 1);
    }
    return true;
}

} // namespace

std::string quote(std::string_view text) {
    std::string out = "\"";
    const bool whole = append_escaped(out, text, quote_bytes, true);
    out += '"';
    // The note follows the closing quote and gives the full size: 70 plain letters yield 60 in
    // quotes, then "... (70 bytes)".
    if (!whole)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string excerpt(std::string_view text, std::size_t max_bytes) {
    std::string out;
    if (!append_escaped(out, text, max_bytes, false))
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string one_line(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_escaped(out, text, text.size(), false);
    return out;
}

} // namespace engine
