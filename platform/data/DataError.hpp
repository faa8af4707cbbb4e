#pragma once
// A fault in a data file, reported as `FILE: /json/pointer: message`. Loading collects every fault it
// finds instead of stopping at the first, so a designer fixes a file in one pass. Whatever a fault
// quotes of its input is a short excerpt with control characters escaped, so a fault is always one line
// of modest length, whatever the file held.
//
// A warning is advice: the file still loads and plays, and the line reads `FILE: /pointer: warning: ...`.
// A fault or warning on an object that came from a rig names the instance in the file and the place in
// the rig: `levels/a.json: /objects/0 (Arena): rigs/arena.json: /objects/3 (WallLeft): message`.

#include "platform/core/Excerpt.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct DataError {
    enum class Severity { fault, warning };

    DataError(std::string file_, std::string pointer_, std::string message_, std::string object_ = {},
              Severity severity_ = Severity::fault)
        : file(std::move(file_)), pointer(std::move(pointer_)), message(std::move(message_)),
          object(std::move(object_)), severity(severity_) {}

    std::string file;    // as the user named it, or relative to the assets folder
    std::string pointer; // RFC 6901 JSON pointer; the root is written "/"
    std::string message;
    std::string object; // the path of names of the object the pointer leads to ("Arena/Helper03"), or ""
    Severity severity = Severity::fault;
    // The place inside a rig, when the pointer leads to a rig's instance: "rigs/arena.json: /objects/3
    // (WallLeft)", a further rig's place after it when rigs nest; else "".
    std::string inside;

    bool is_warning() const { return severity == Severity::warning; }

    // One line: the file and pointer shortened and escaped like an excerpt, the message escaped.
    std::string to_string() const;
    bool operator==(const DataError&) const = default;
};

using DataErrors = std::vector<DataError>;

// Whether `errors` holds a fault (not only warnings).
bool has_faults(const DataErrors& errors);

// `base` extended by one key or index, with '~' and '/' escaped as JSON pointers require.
std::string pointer_append(std::string_view base, std::string_view key);
std::string pointer_append(std::string_view base, std::size_t index);

} // namespace engine
