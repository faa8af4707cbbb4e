#pragma once
// Reading JSON text with faults a designer can act on: a syntax error names its line and column, and a
// key written twice in one object is a fault rather than a silent loss of the first value.

#include "platform/data/DataError.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The parsed document, or nullopt after adding its faults ("malformed JSON at line 3, column 7: ...", or
// one per duplicate key) to `errors`.
std::optional<nlohmann::json> parse_json(std::string_view text, const std::string& file, DataErrors& errors);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

} // namespace engine
