/*
 * Keeps rules by path prefix and hands back those that match a file, in the order they were added.
 */
#include "platform/data/FileRules.hpp"

namespace engine {

void FileRules::add(std::string folder, FileRule rule) {
    m_rules.push_back({std::move(folder), std::move(rule)});
}

// The pointers lead into m_rules, so a later add may leave them dangling.
std::vector<const FileRule*> FileRules::for_file(std::string_view relative) const {
    std::vector<const FileRule*> rules;
    for (const Entry& entry : m_rules)
        if (relative.starts_with(entry.folder))
            rules.push_back(&entry.rule);
    return rules;
}

FileRules& file_rules() {
    static FileRules rules;
    return rules;
}

} // namespace engine
