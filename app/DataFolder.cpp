/*
 * Looks for folders and files by asking the filesystem afresh at each call; no state is kept
 * between calls. Every query takes an error_code, so a path that cannot be read counts as not
 * found instead of throwing. Two of the searches climb from a starting folder to the root and stop
 * at the first project.json they meet.
 */
#include "app/DataFolder.hpp"

#include "platform/core/Excerpt.hpp"
#include "platform/services/UserDataFolder.hpp"

#include <cstdio>

namespace fs = std::filesystem;

std::optional<fs::path> find_data_folder(const std::string& given, bool quiet) {
    std::error_code error;
    // A given folder that does not exist ends the search here: falling through to ./assets would
    // run on other data than was asked for.
    if (!given.empty()) {
        if (fs::is_directory(given, error))
            return fs::path(given);
        if (!quiet)
            std::fprintf(stderr, "rebound: --data %s: no such folder\n",
                         engine::excerpt(given, engine::name_bytes).c_str());
        return std::nullopt;
    }
    if (fs::is_directory("assets", error))
        return fs::path("assets");
    // Linux's link to the running program; where it cannot be read, the climb is skipped.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        for (fs::path dir = program.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_regular_file(dir / "assets" / "project.json", error))
                return dir / "assets";
            // For /usr/bin/rebound the climb tries /usr/bin, then /usr, where share/rebound can
            // match.
            if (fs::is_regular_file(dir / "share" / "rebound" / "project.json", error))
                return dir / "share" / "rebound";
            // The parent of "/" is "/" itself, so the test for an empty path would never end the
            // loop.
            if (dir == dir.parent_path())
                break;
        }
    if (!quiet)
        std::fprintf(stderr,
                     "rebound: no assets folder here or above the program; name one with --data DIR\n");
    return std::nullopt;
}

fs::path resolve_data_path(const std::string& given, const std::optional<fs::path>& data) {
    const fs::path path(given);
    std::error_code error;
    if (data && path.is_relative() && fs::exists(*data / path, error))
        return *data / path;
    return path;
}

std::optional<fs::path> own_assets_folder(const fs::path& path) {
    std::error_code error;
    // A relative path such as "levels" has an empty parent, so the climb would stop before
    // reaching the working folder.
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return std::nullopt;
    for (fs::path dir = fs::is_directory(absolute, error) ? absolute : absolute.parent_path(); !dir.empty();
         dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "project.json", error))
            return dir;
        if (dir == dir.parent_path())
            break;
    }
    return std::nullopt;
}

std::string player_store_path() {
    const fs::path folder = engine::user_data_folder();
    std::error_code error;
    // The error is tested, not the result: create_directories also returns false when the folder
    // exists already.
    if (folder.empty() || (fs::create_directories(folder, error), error)) {
        std::fprintf(stderr, "rebound: no user data folder (set HOME or XDG_DATA_HOME); progress is kept "
                             "for this run only\n");
        return {};
    }
    return (folder / "progress.db").string();
}

std::string player_replays_folder() {
    const fs::path folder = engine::user_data_folder();
    return folder.empty() ? std::string() : (folder / "replays").string();
}
