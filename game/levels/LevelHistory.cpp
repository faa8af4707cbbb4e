/*
 * Stores two template indices per level under built keys and reads them back, falling back to list
 * order when the pair is unusable. Clearing overwrites the keys with a negative index, which
 * played_on() rejects just like a missing key.
 */
#include "game/levels/LevelHistory.hpp"

#include "platform/storage/Prefs.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace level_history {

namespace {

constexpr std::string_view key_prefix = "part";
constexpr std::string_view key_infix = "Tpl_";
// A cleared key: the store keeps no way to remove one, and no template has this index.
constexpr int none = -1;

bool is_template_key(std::string_view key) {
    // The length test makes the digit safe to read and demands something after the infix; the
    // progress key part1Lvl is too short to match.
    return key.size() > key_prefix.size() + 1 + key_infix.size() && key.starts_with(key_prefix) &&
           (key[key_prefix.size()] == '1' || key[key_prefix.size()] == '2') &&
           key.substr(key_prefix.size() + 1).starts_with(key_infix);
}

int in_list_order(int level, int part, int count) {
    // Computed in 64 bits so doubling a large level cannot overflow. With count 5, level 3 part 2
    // gives 5, which wraps to 0.
    const std::int64_t index = 2 * (static_cast<std::int64_t>(level) - 1) + (part - 1);
    return static_cast<int>((index % count + count) % count);
}

} // namespace

std::string template_key(int level, int part) {
    return std::string(key_prefix) + std::to_string(part) + std::string(key_infix) + std::to_string(level);
}

void keep(engine::Prefs& prefs, int level, const Templates& played) {
    prefs.set_int(template_key(level, 1), played.part1);
    prefs.set_int(template_key(level, 2), played.part2);
}

Templates played_on(const engine::Prefs& prefs, int level, int count) {
    const int part1 = prefs.get_int(template_key(level, 1), none);
    const int part2 = prefs.get_int(template_key(level, 2), none);
    // One bad index discards both, so a replay never mixes a kept template with a list-order one.
    if (part1 >= 0 && part1 < count && part2 >= 0 && part2 < count)
        return {part1, part2};
    return {in_list_order(level, 1, count), in_list_order(level, 2, count)};
}

void clear_all(engine::Prefs& prefs) {
    std::vector<std::string> kept;
    // Keys are gathered first, so the store is not written while its entries are being walked.
    for (const auto& [key, value] : prefs.entries())
        if (value != none && is_template_key(key))
            kept.push_back(key);
    for (const std::string& key : kept)
        prefs.set_int(key, none);
}

} // namespace level_history
