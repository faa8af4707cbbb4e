#include "platform/data/JsonText.hpp"

#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {

// Line and column (both from 1) of the byte at `offset`.
std::pair<std::size_t, std::size_t> line_and_column(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's message without its "[json.exception...] parse error at line 1, column 2: " prefix.
std::string plain_reason(const std::string& what) {
    const std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Follows the parser through the document to name where each key sits, and reports a key given twice in
// one object: the parser would keep the later value and silently drop the earlier one.
class DuplicateKeys {
public:
    DuplicateKeys(const std::string& file, DataErrors& errors) : m_file(file), m_errors(errors) {}

    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            begin_element();
            m_open.push_back({event == Event::array_start, 0, {}, {}});
            break;
        case Event::object_end:
        case Event::array_end:
            if (!m_open.empty())
                m_open.pop_back();
            break;
        case Event::key:
            if (!m_open.empty()) {
                Open& object = m_open.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second)
                    m_errors.push_back({m_file, pointer(), "duplicate key " + quote(object.key)});
            }
            break;
        case Event::value:
            begin_element();
            break;
        }
        return true;
    }

private:
    struct Open {
        bool array = false;
        std::size_t elements = 0; // arrays: elements begun so far
        std::string key;          // objects: the key being read
        std::set<std::string> keys;
    };

    void begin_element() {
        if (!m_open.empty() && m_open.back().array)
            ++m_open.back().elements;
    }

    std::string pointer() const {
        std::string out;
        for (const Open& open : m_open)
            out = open.array ? pointer_append(out, open.elements - 1) : pointer_append(out, open.key);
        return out;
    }

    const std::string& m_file;
    DataErrors& m_errors;
    std::vector<Open> m_open;
};

} // namespace

std::optional<nlohmann::json> parse_json(std::string_view text, const std::string& file, DataErrors& errors) {
    try {
        const std::size_t faults_before = errors.size();
        nlohmann::json document =
            nlohmann::json::parse(text.begin(), text.end(), DuplicateKeys(file, errors));
        if (errors.size() != faults_before)
            return std::nullopt;
        return document;
    } catch (const nlohmann::json::parse_error& e) {
        // The byte reported is the one after the fault; point at the fault itself.
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        const auto [line, column] = line_and_column(text, at);
        errors.push_back({file, "",
                          "malformed JSON at line " + std::to_string(line) + ", column " +
                              std::to_string(column) + ": " + plain_reason(e.what())});
        return std::nullopt;
    }
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(out).str();
}

} // namespace engine
