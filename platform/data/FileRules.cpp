/*
 * Stores scope and rule pairs in registration order and picks, for one file, the rules whose scope
 * accepts it.
 */
#include "platform/data/FileRules.hpp"

namespace engine {

void FileRules::add(std::string folder, FileRule rule) {
    // A bare prefix test: "levels/" takes "levels/old/a.json", and "levels" would take
    // "levels2/a.json" too.
    add([folder = std::move(folder)](std::string_view relative,
                                     std::span<GameObject* const>) { return relative.starts_with(folder); },
        std::move(rule));
}

void FileRules::add(FileScope scope, FileRule rule) {
    m_rules.push_back({std::move(scope), std::move(rule)});
}

std::vector<const FileRule*> FileRules::for_file(std::string_view relative,
                                                 std::span<GameObject* const> tops) const {
    // These point into m_rules, so they hold only until the next add.
    std::vector<const FileRule*> rules;
    for (const Entry& entry : m_rules)
        if (entry.scope(relative, tops))
            rules.push_back(&entry.rule);
    return rules;
}

FileRules& file_rules() {
    static FileRules rules;
    return rules;
}

} // namespace engine
