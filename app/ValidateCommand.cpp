#include "app/ValidateCommand.hpp"

#include "app/DataFolder.hpp"
#include "app/Registration.hpp"
#include "platform/core/Excerpt.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/Validation.hpp"

#include <cstdio>
#include <map>

namespace fs = std::filesystem;

namespace {

// The paths to check, grouped by the assets folder they are checked against (paths keep the spelling
// the user gave, so faults name files as they were named). A path in no assets folder of its own is
// checked against `fallback`.
std::map<fs::path, std::vector<fs::path>> group_by_folder(const std::vector<std::string>& paths,
                                                          const fs::path& fallback) {
    std::map<fs::path, std::vector<fs::path>> groups;
    for (const std::string& path : paths) {
        const auto folder = own_assets_folder(path);
        std::error_code error;
        const bool is_root = folder && fs::equivalent(*folder, path, error);
        auto& group = groups[folder ? *folder : fallback];
        if (!is_root) // a folder given as a whole is checked whole, its project included
            group.push_back(path);
    }
    return groups;
}

std::optional<fs::path> default_folder(const Options& options, const std::vector<std::string>& paths) {
    // A named folder holding a project.json needs no other: do not insist on ./assets.
    if (options.data.empty() && !paths.empty()) {
        bool all_own = true;
        for (const std::string& path : paths)
            all_own = all_own && own_assets_folder(path).has_value();
        if (all_own)
            return fs::path();
    }
    return find_data_folder(options.data);
}

// What the summary line names: the files read for the paths given, or nothing for the whole folder.
std::string named(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths)
        list += (list.empty() ? " (" : ", ") + engine::excerpt(path, engine::name_bytes);
    return list.empty() ? list : list + ")";
}

} // namespace

int run_validate(const Options& options) {
    register_all_components();
    std::vector<std::string> paths;
    const auto lookup = find_data_folder(options.data, true);
    for (const std::string& given : options.validate_paths)
        paths.push_back(resolve_data_path(given, lookup).string());
    const auto data = default_folder(options, paths);
    if (!data)
        return 2;
    std::map<fs::path, std::vector<fs::path>> groups;
    if (paths.empty() || !options.data.empty())
        groups[*data] = {paths.begin(), paths.end()};
    else
        groups = group_by_folder(paths, *data);

    std::size_t files = 0;
    std::size_t faults = 0;
    std::size_t warnings = 0;
    for (const auto& [folder, files_of_folder] : groups) {
        engine::Assets assets(folder, engine::component_registry(), engine::method_registry());
        const engine::ValidationReport report = engine::validate_assets(assets, files_of_folder);
        for (const engine::DataError& error : report.errors) {
            std::printf("%s\n", error.to_string().c_str());
            ++(error.is_warning() ? warnings : faults);
        }
        if (report.unlisted > 0)
            std::printf("%zu more faults not listed\n", report.unlisted);
        files += report.files;
        faults += report.unlisted;
    }
    if (faults)
        return 1;
    if (warnings == 0) {
        std::printf("%zu files ok%s\n", files, named(paths).c_str());
        return 0;
    }
    const char* plural = warnings == 1 ? "" : "s";
    if (options.strict) {
        std::printf("%zu files, %zu warning%s: refused (--strict)\n", files, warnings, plural);
        return 1;
    }
    std::printf("%zu files ok%s, %zu warning%s\n", files, named(paths).c_str(), warnings, plural);
    return 0;
}
