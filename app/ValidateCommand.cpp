#include "app/ValidateCommand.hpp"

#include "app/DataFolder.hpp"
#include "app/Registration.hpp"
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

std::optional<fs::path> default_folder(const Options& options) {
    // A named folder holding a project.json needs no other: do not insist on ./assets.
    if (options.data.empty() && !options.validate_paths.empty()) {
        bool all_own = true;
        for (const std::string& path : options.validate_paths)
            all_own = all_own && own_assets_folder(path).has_value();
        if (all_own)
            return fs::path();
    }
    return find_data_folder(options.data);
}

} // namespace

int run_validate(const Options& options) {
    register_all_components();
    const auto data = default_folder(options);
    if (!data)
        return 2;
    std::map<fs::path, std::vector<fs::path>> groups;
    if (options.validate_paths.empty() || !options.data.empty())
        groups[*data] = {options.validate_paths.begin(), options.validate_paths.end()};
    else
        groups = group_by_folder(options.validate_paths, *data);

    std::size_t files = 0;
    std::size_t faults = 0;
    for (const auto& [folder, paths] : groups) {
        engine::Assets assets(folder, engine::component_registry(), engine::method_registry());
        const engine::ValidationReport report = engine::validate_assets(assets, paths);
        for (const engine::DataError& error : report.errors)
            std::printf("%s\n", error.to_string().c_str());
        if (report.unlisted > 0)
            std::printf("%zu more faults not listed\n", report.unlisted);
        files += report.files;
        faults += report.errors.size() + report.unlisted;
    }
    if (faults)
        return 1;
    std::printf("%zu files ok\n", files);
    return 0;
}
