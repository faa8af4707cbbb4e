/*
 * Formats a fault as one line and builds the JSON pointers that faults carry, one escaped step at
 * a time.
 */
#include "platform/data/DataError.hpp"

namespace engine {

std::string DataError::to_string() const {
    const std::string names = object.empty() ? std::string() : " (" + excerpt(object, name_bytes) + ")";
    return excerpt(file, name_bytes) + ": " +
           (pointer.empty() ? std::string("/") : excerpt(pointer, name_bytes)) + names + ": " +
           one_line(message);
}

std::string pointer_append(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    for (const char c : key) {
        // Each character is escaped once in a single pass, so the '~' an escape brings in stays as
        // it is: "a/b~" becomes "a~1b~0".
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string pointer_append(std::string_view base, std::size_t index) {
    return std::string(base) + '/' + std::to_string(index);
}

} // namespace engine
