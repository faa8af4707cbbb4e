#pragma once
// Quoting what came from outside (a file, a command line, a store) in a message: a short excerpt with
// control characters escaped, so a message stays one line of modest length whatever it was given.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many bytes of a value a message quotes (`quote`), and of a file name or pointer.
inline constexpr std::size_t quote_bytes = 60;
inline constexpr std::size_t name_bytes = 200;

// `text` in double quotes for naming a value in a message: at most `quote_bytes` of it (cut short with
// "..." and its length), with quotes, backslashes, control characters and bytes that are not UTF-8
// escaped.
std::string quote(std::string_view text);
// `text` escaped as `quote` does, without the quotes, cut to at most `max_bytes` of it.
std::string excerpt(std::string_view text, std::size_t max_bytes);
// `text` with its control characters and stray bytes escaped, nothing cut: for messages whose values
// are already quoted short.
std::string one_line(std::string_view text);

} // namespace engine
