#pragma once
// Reading JSON text with faults a designer can act on: a syntax error names its line and column, a key
// written twice in one object is a fault rather than a silent loss of the first value, and a document
// past the size limits below is refused as soon as the parser meets the excess, before it is built.
// Nothing the JSON library throws gets out of here: every reader of JSON text goes through `parse_json`.

#include "platform/data/DataError.hpp"

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a data file may hold. The shipped files are a few tens of KiB with lists of a few dozen entries;
// these leave a designer ample room while keeping a hostile or runaway file from costing gigabytes.
struct JsonLimits {
    static constexpr std::size_t max_file_bytes = 4u << 20;    // 4 MiB of text
    static constexpr std::size_t max_depth = 256;              // arrays and objects inside one another
    static constexpr std::size_t max_entries = 10'000;         // elements of one array, keys of one object
    static constexpr std::size_t max_string_bytes = 64u << 10; // one string or key, in bytes
};

// The parsed document, or nullopt after adding its faults to `errors`: "malformed JSON at line 3,
// column 7: ...", a number beyond a double's range, a duplicate key, or a limit passed.
std::optional<nlohmann::json> parse_json(std::string_view text, const std::string& file, DataErrors& errors);

// The whole file, or nullopt with the reason in `why` ("cannot read the file", or a file larger than
// `max_bytes`, which is refused without reading it all).
std::optional<std::string> read_text_file(const std::filesystem::path& path, std::string& why,
                                          std::size_t max_bytes = JsonLimits::max_file_bytes);

} // namespace engine
