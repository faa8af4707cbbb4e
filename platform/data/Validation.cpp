#include "platform/data/Validation.hpp"

#include <algorithm>

namespace engine {

namespace fs = std::filesystem;

namespace {

void add_unique(DataErrors& into, const DataErrors& found) {
    for (const DataError& error : found)
        if (std::find(into.begin(), into.end(), error) == into.end())
            into.push_back(error);
}

// The .json files of `path`: itself, or those below it in name order.
std::vector<fs::path> json_files(const fs::path& path, DataErrors& errors) {
    std::error_code error;
    if (fs::is_regular_file(path, error))
        return {path};
    if (!fs::is_directory(path, error)) {
        errors.push_back({path.string(), "", "no such file or folder"});
        return {};
    }
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

ValidationReport validate_assets(Assets& assets, const std::vector<fs::path>& paths) {
    ValidationReport report;
    DataErrors project_errors;
    assets.load_project(project_errors);
    add_unique(report.errors, project_errors);

    const std::vector<fs::path> roots = paths.empty() ? std::vector<fs::path>{assets.root()} : paths;
    for (const fs::path& root : roots) {
        for (const fs::path& file : json_files(root, report.errors)) {
            ++report.files;
            if (assets.relative_path(file) == std::string(Assets::project_file))
                continue; // read above
            DataErrors errors;
            assets.load_file(file, errors);
            add_unique(report.errors, errors);
        }
    }
    return report;
}

} // namespace engine
