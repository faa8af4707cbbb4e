#pragma once
// A fault in a data file, reported as `FILE: /json/pointer: message`. Loading collects every fault it
// finds instead of stopping at the first, so a designer fixes a file in one pass. Whatever a fault
// quotes of its input is a short excerpt with control characters escaped, so a fault is always one line
// of modest length, whatever the file held.

#include "platform/core/Excerpt.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct DataError {
    DataError(std::string file_, std::string pointer_, std::string message_, std::string object_ = {})
        : file(std::move(file_)), pointer(std::move(pointer_)), message(std::move(message_)),
          object(std::move(object_)) {}

    std::string file;    // as the user named it, or relative to the assets folder
    std::string pointer; // RFC 6901 JSON pointer; the root is written "/"
    std::string message;
    std::string object; // the path of names of the object the pointer leads to ("Arena/Helper03"), or ""

    // One line: the file and pointer shortened and escaped like an excerpt, the message escaped.
    std::string to_string() const;
    bool operator==(const DataError&) const = default;
};

using DataErrors = std::vector<DataError>;

// `base` extended by one key or index, with '~' and '/' escaped as JSON pointers require.
std::string pointer_append(std::string_view base, std::string_view key);
std::string pointer_append(std::string_view base, std::size_t index);

} // namespace engine
