#include "platform/data/DataError.hpp"

namespace engine {

std::string DataError::to_string() const {
    return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
}

std::string pointer_append(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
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

std::string quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out.append(text);
    out += '"';
    return out;
}

} // namespace engine
