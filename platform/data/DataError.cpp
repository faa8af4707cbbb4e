/*
 * Renders a fault or warning as one line and builds the JSON pointers those lines show, growing
 * them a step at a time from the empty root.
 */
#include "platform/data/DataError.hpp"

namespace engine {

std::string DataError::to_string() const {
    const std::string names = object.empty() ? std::string() : " (" + excerpt(object, name_bytes) + ")";
    std::string line = excerpt(file, name_bytes) + ": " +
                       (pointer.empty() ? std::string("/") : excerpt(pointer, name_bytes)) + names + ": ";
    if (!inside.empty())
        line += one_line(inside) + ": ";
    if (is_warning())
        line += "warning: ";
    return line + one_line(message);
}

bool has_faults(const DataErrors& errors) {
    for (const DataError& error : errors)
        if (!error.is_warning())
            return true;
    // Reached for an empty list too.
    return false;
}

std::string pointer_append(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    // Going character by character keeps the '~' of an added "~1" from being escaped again: base
    // "/x" with key "a/b~c" gives "/x/a~1b~0c".
    for (const char c : key) {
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
