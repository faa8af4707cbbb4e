/*
 * Keeps a bounded set of replay files in one folder, ordered by the number in their names. No
 * state is held but the folder's path: each call reads the directory again, so files added or
 * deleted by hand are taken into account. Adding writes a partial file, renames it, then deletes
 * the lowest numbers.
 */
#include "app/ReplayRing.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view prefix = "match-";
constexpr std::string_view suffix = ".replay";

// The number in a ring file's name, match-NUMBER.replay; nullopt for any other name.
std::optional<std::uint64_t> number_of(const fs::path& path) {
    const std::string name = path.filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() <= prefix.size() + suffix.size())
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The number must fill the whole gap: "match-12a.replay" stops short at the a, and a number
    // too large for 64 bits gives an error. Both count as foreign files.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return number;
}

std::string name_of(std::uint64_t number) {
    // Six digits is a minimum width. The longest 64-bit number has 20, so a name takes at most 33
    // characters and the null.
    char text[40];
    std::snprintf(text, sizeof text, "%s%06llu%s", prefix.data(), static_cast<unsigned long long>(number),
                  suffix.data());
    return text;
}

} // namespace

// A folder that is missing or cannot be read gives an empty list, not an error.
std::vector<fs::path> ReplayRing::list() const {
    std::vector<std::pair<std::uint64_t, fs::path>> numbered;
    std::error_code error;
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error))
        if (const auto number = number_of(it->path()); number && it->is_regular_file(error))
            numbered.emplace_back(*number, it->path());
    // Sorted by number, not by name: as text, match-1000000 would come before match-999999.
    std::sort(numbered.begin(), numbered.end());
    std::vector<fs::path> paths;
    for (auto& [number, path] : numbered)
        paths.push_back(std::move(path));
    return paths;
}

std::optional<fs::path> ReplayRing::newest() const {
    auto paths = list();
    if (paths.empty())
        return std::nullopt;
    return paths.back();
}

bool ReplayRing::add(const std::string& text, std::string& error) const {
    std::error_code fault;
    fs::create_directories(m_folder, fault);
    if (fault || !fs::is_directory(m_folder, fault)) {
        error = m_folder.string() + ": cannot make the replays' folder";
        return false;
    }
    // Numbered on from the highest name in the folder, whatever that file holds.
    std::uint64_t next = 1;
    for (fs::directory_iterator it(m_folder, fault), end; !fault && it != end; it.increment(fault))
        if (const auto number = number_of(it->path()))
            next = std::max(next, *number + 1);
    const fs::path path = m_folder / name_of(next);
    // The added ending keeps number_of from matching it, so a leftover partial file is neither
    // listed nor counted.
    const fs::path partial = m_folder / (name_of(next) + ".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test, so that a failure to flush the last bytes is noticed too.
        out.close();
        if (!out) {
            fs::remove(partial, fault);
            error = partial.string() + ": cannot write the replay";
            return false;
        }
    }
    fs::rename(partial, path, fault);
    if (fault) {
        fs::remove(partial, fault);
        error = path.string() + ": cannot write the replay";
        return false;
    }
    const auto paths = list();
    // Written as a sum because the sizes are unsigned: 12 files with 10 kept removes indexes 0 and
    // 1, while 3 files remove none. A file that cannot be removed is left for the next add to try,
    // and the new replay still counts as kept.
    for (std::size_t i = 0; i + kept < paths.size(); ++i)
        fs::remove(paths[i], fault);
    return true;
}
