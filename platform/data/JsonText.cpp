#include "platform/data/JsonText.hpp"

#include <cctype>
#include <fstream>
#include <vector>

namespace engine {

using nlohmann::json;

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

// The library's message without its "[json.exception...] parse error at line 1, column 2: " prefix, and
// with the text it last read (which may be a whole runaway string) quoted as a short excerpt.
std::string plain_reason(const std::string& what, const std::string& last_token) {
    const std::size_t colon = what.find(": ");
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    const std::string read = "last read: '" + last_token + "'";
    if (const std::size_t at = reason.find(read); at != std::string::npos)
        reason.replace(at, read.size(), "last read: " + quote(last_token));
    return reason;
}

// Builds the document from the parser's events, checking as it goes what the library would not: a key
// given twice in one object (the library keeps the later value and silently drops the earlier one), and
// the limits of `JsonLimits`, where it stops the parse at once. Faults name the JSON pointer of the value.
class DocumentBuilder final : public nlohmann::json_sax<json> {
public:
    DocumentBuilder(std::string_view text, const std::string& file, DataErrors& errors)
        : m_text(text), m_file(file), m_errors(errors) {}

    json& document() { return m_document; }
    bool faulty() const { return m_faulty; }

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override {
        if (value.size() > JsonLimits::max_string_bytes)
            return refuse(pointer_of_next(), "a string of " + std::to_string(value.size()) +
                                                 " bytes, more than the limit of " +
                                                 std::to_string(JsonLimits::max_string_bytes));
        return add(std::move(value));
    }
    bool binary(binary_t& value) override { return add(json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        Open& object = m_open.back();
        object.key = std::move(key);
        if (object.key.size() > JsonLimits::max_string_bytes)
            return refuse(pointer_of_next(), "a key of " + std::to_string(object.key.size()) +
                                                 " bytes, more than the limit of " +
                                                 std::to_string(JsonLimits::max_string_bytes));
        if (object.value->contains(object.key)) {
            fault(pointer_of_next(), "duplicate key " + quote(object.key));
            m_faulty = true;
            if (++m_duplicates == max_listed_duplicates)
                return refuse("", "more duplicate keys; reading stopped");
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string& last_token,
                     const nlohmann::detail::exception& error) override {
        m_faulty = true;
        if (error.id == 406) {
            // A number beyond a double's range: `position` is just past it.
            const std::size_t at = position > last_token.size() ? position - last_token.size() : 0;
            fault(pointer_of_next(), "the number " + quote(last_token) + " at " + where(at) +
                                         " is beyond the range of a number");
            return false;
        }
        // The byte reported is the one after the fault; point at the fault itself.
        const std::size_t at = position > 0 ? position - 1 : 0;
        fault("", "malformed JSON at " + where(at) + ": " + plain_reason(error.what(), last_token) +
                      likely_cause(at, position, last_token));
        return false;
    }

private:
    // What the writer most likely meant, for the slips JSON does not forgive: " (a trailing comma?)".
    // `at` is the byte the parser stopped at.
    // The parser stops at the byte after a whole token, so the token's first byte is tried too.
    std::string likely_cause(std::size_t at, std::size_t position, const std::string& token) const {
        if (std::string cause = likely_cause_at(at); !cause.empty())
            return cause;
        return position >= token.size() ? likely_cause_at(position - token.size()) : std::string();
    }

    std::string likely_cause_at(std::size_t at) const {
        if (at >= m_text.size())
            return "";
        const std::string_view rest = m_text.substr(at);
        const bool signed_infinity = at > 0 && m_text[at - 1] == '-' && rest.starts_with("Inf");
        if (rest.starts_with("NaN") || rest.starts_with("Infinity") || signed_infinity)
            return " (NaN and Infinity are not JSON numbers)";
        if (rest.front() == '\'')
            return " (JSON strings take double quotes)";
        if (rest.front() == '/')
            return " (JSON has no comments)";
        std::size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(m_text[before - 1])))
            --before;
        const char previous = before > 0 ? m_text[before - 1] : '\0';
        if ((rest.front() == ']' || rest.front() == '}') && previous == ',')
            return " (a trailing comma?)";
        const bool value_starts =
            std::string_view("{[\"-0123456789tfn").find(rest.front()) != std::string_view::npos;
        const bool value_ended =
            previous != '\0' && std::string_view("}]\"0123456789el").find(previous) != std::string_view::npos;
        if (value_starts && value_ended && before < at)
            return " (a missing comma?)";
        if (value_starts && (previous == '}' || previous == ']' || previous == '"'))
            return " (a missing comma?)";
        return "";
    }

    struct Open {
        json* value;     // the array or object being filled
        std::string key; // objects: the key whose value comes next
    };

    std::string where(std::size_t offset) const {
        const auto [line, column] = line_and_column(m_text, offset);
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // Places `value` where the document expects its next value; null when a limit refused it.
    json* place(json&& value) {
        if (m_open.empty()) {
            m_document = std::move(value);
            return &m_document;
        }
        Open& parent = m_open.back();
        if (parent.value->size() >= JsonLimits::max_entries) {
            refuse(container_pointer(),
                   std::string(parent.value->is_array() ? "more elements" : "more keys") +
                       " than the limit of " + std::to_string(JsonLimits::max_entries));
            return nullptr;
        }
        if (parent.value->is_array()) {
            parent.value->push_back(std::move(value));
            return &parent.value->back();
        }
        json& slot = (*parent.value)[parent.key];
        slot = std::move(value);
        return &slot;
    }

    bool add(json&& value) { return place(std::move(value)) != nullptr; }

    bool open(json&& container) {
        if (m_open.size() >= JsonLimits::max_depth)
            return refuse(pointer_of_next(), "arrays and objects nest deeper than " +
                                                 std::to_string(JsonLimits::max_depth) + " levels");
        json* placed = place(std::move(container));
        if (!placed)
            return false;
        m_open.push_back({placed, {}});
        return true;
    }

    bool close() {
        m_open.pop_back();
        return true;
    }

    // One step of a pointer into `open`: its last element (or, with `next`, the element to come), or the
    // key being read.
    static std::string step(const std::string& base, const Open& open, bool next) {
        if (open.value->is_array())
            return pointer_append(base, open.value->size() - (next ? 0 : 1));
        return pointer_append(base, open.key);
    }

    // The pointer of the innermost open array or object.
    std::string container_pointer() const {
        std::string out;
        for (std::size_t i = 0; i + 1 < m_open.size(); ++i)
            out = step(out, m_open[i], false);
        return out;
    }

    // The pointer of the value the parser hands over next (in an object, the value of the key just read).
    std::string pointer_of_next() const {
        return m_open.empty() ? std::string() : step(container_pointer(), m_open.back(), true);
    }

    void fault(std::string pointer, std::string message) {
        m_errors.push_back({m_file, std::move(pointer), std::move(message)});
    }

    bool refuse(std::string pointer, std::string message) {
        fault(std::move(pointer), std::move(message));
        m_faulty = true;
        return false;
    }

    std::string_view m_text;
    const std::string& m_file;
    DataErrors& m_errors;
    json m_document;
    std::vector<Open> m_open;
    bool m_faulty = false;
    std::size_t m_duplicates = 0;
    static constexpr std::size_t max_listed_duplicates = 100;
};

} // namespace

std::optional<json> parse_json(std::string_view text, const std::string& file, DataErrors& errors) {
    if (text.size() > JsonLimits::max_file_bytes) {
        errors.push_back({file, "",
                          "the text is " + std::to_string(text.size()) + " bytes, more than the limit of " +
                              std::to_string(JsonLimits::max_file_bytes)});
        return std::nullopt;
    }
    DocumentBuilder builder(text, file, errors);
    try {
        const bool parsed = json::sax_parse(text.begin(), text.end(), &builder);
        if (!parsed || builder.faulty())
            return std::nullopt;
    } catch (const json::exception& e) {
        // The builder turns the library's faults into ours; anything it still throws is reported too.
        errors.push_back({file, "", "unreadable JSON: " + excerpt(e.what(), name_bytes)});
        return std::nullopt;
    }
    return std::move(builder.document());
}

std::optional<std::string> read_text_file(const std::filesystem::path& path, std::string& why,
                                          std::size_t max_bytes) {
    why = "cannot read the file";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read at most one byte past the limit: a file that grows while it is read is judged by what was read.
    std::string text;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > max_bytes) {
            why = "the file is larger than the limit of " + std::to_string(max_bytes) + " bytes";
            return std::nullopt;
        }
    }
    if (in.bad())
        return std::nullopt;
    return text;
}

} // namespace engine
