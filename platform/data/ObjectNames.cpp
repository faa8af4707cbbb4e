#include "platform/data/ObjectNames.hpp"

#include "platform/data/DataError.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// The next reference token of `pointer` from `at`, with "~1" and "~0" unescaped; false at the end.
bool next_token(std::string_view pointer, std::size_t& at, std::string& token) {
    if (at >= pointer.size() || pointer[at] != '/')
        return false;
    // `find` gives npos for the last token; `min` turns that into the end of the text.
    const std::size_t end = std::min(pointer.find('/', at + 1), pointer.size());
    token.clear();
    for (std::size_t i = at + 1; i < end; ++i) {
        // "a~1b" becomes "a/b" and "a~0b" becomes "a~b". A lone '~' at the end of a token is kept
        // as it is.
        if (pointer[i] == '~' && i + 1 < end) {
            token += pointer[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            token += pointer[i];
        }
    }
    at = end;
    return true;
}

// The entry `token` names in `list`, or null.
const json* list_entry(const json& list, const std::string& token) {
    // These tests keep `stoul` from throwing: it fails on empty text, and nine digits (at most
    // 999999999) fit even a 32-bit unsigned long.
    if (!list.is_array() || token.empty() || token.size() > 9 ||
        !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return nullptr;
    const std::size_t index = std::stoul(token);
    return index < list.size() ? &list[index] : nullptr;
}

char lower(char c) {
    // `tolower` is undefined for negative values, which a plain char holds for non-ASCII bytes
    // where char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Levenshtein distance, letter case ignored.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough. Before pass i, row[j] is the distance from the
    // first i - 1 letters of `a` to the first j of `b`; the first row is j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// An entry's name; an instance of a rig without one goes by its rig file's stem.
std::string entry_name(const json& entry) {
    if (const auto name = entry.find("name"); name != entry.end() && name->is_string())
        return name->get<std::string>();
    if (const auto rig = entry.find("instance"); rig != entry.end() && rig->is_string())
        return std::filesystem::path(rig->get<std::string>()).stem().string();
    return "GameObject";
}

} // namespace

std::string object_names_at(const json& document, std::string_view pointer) {
    std::string names;
    const json* node = &document;
    std::size_t at = 0;
    std::string token;
    while (next_token(pointer, at, token)) {
        if (!node->is_object() || (token != "objects" && token != "children"))
            break;
        const auto list = node->find(token);
        if (list == node->end() || !next_token(pointer, at, token))
            break;
        const json* entry = list_entry(*list, token);
        if (!entry || !entry->is_object())
            break;
        if (!names.empty())
            names += '/';
        names += entry_name(*entry);
        node = entry;
    }
    return names;
}

std::string_view nearest_name(std::string_view name, std::span<const std::string_view> known) {
    // Long text is no misspelt name, and the distance grows with the product of the lengths.
    constexpr std::size_t longest_name = 64;
    // An exact match, letter case included, also returns empty, since there is nothing to suggest.
    if (name.size() > longest_name || std::find(known.begin(), known.end(), name) != known.end())
        return {};
    // Close enough: about a third of the letters wrong, at least one edit allowed. A difference in
    // letter case alone counts as no edit, so "ball" finds "Ball".
    const std::size_t allowed = std::max<std::size_t>(1, name.size() / 3);
    std::string_view best;
    // Starting one past the limit lets the strict comparison below accept distances up to
    // `allowed` only: 1 for a four-letter name, 3 for a nine-letter one. On a tie the earlier
    // candidate wins.
    std::size_t best_distance = allowed + 1;
    for (const std::string_view candidate : known) {
        if (candidate.size() > longest_name)
            continue;
        const std::size_t distance = edit_distance(name, candidate);
        if (distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

std::string did_you_mean(std::string_view name, std::span<const std::string_view> known) {
    const std::string_view nearest = nearest_name(name, known);
    return nearest.empty() ? std::string() : " (did you mean " + quote(nearest) + "?)";
}

std::string did_you_mean(std::string_view name, const std::vector<std::string>& known) {
    const std::vector<std::string_view> views(known.begin(), known.end());
    return did_you_mean(name, views);
}

} // namespace engine
