/*
 * Checks asset files by loading them and collects the faults into one report. The project is
 * loaded first, then each path is expanded to its files and each file is loaded in turn, its
 * result dropped and its faults kept. All faults pass through one collector, which removes repeats
 * across the whole run.
 */
#include "platform/data/Validation.hpp"

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The faults of a report, each once (a template's faults come again with every file that names it), the
// first `max_listed_faults` listed and the rest counted.
class ReportFaults {
public:
    explicit ReportFaults(ValidationReport& report) : m_report(report) {}

    void add(const DataErrors& found) {
        for (const DataError& error : found) {
            // The zero bytes keep the three parts apart: without them file "a" with pointer "bc"
            // would give the same key as file "ab" with pointer "c".
            if (!m_seen.insert(error.file + '\0' + error.pointer + '\0' + error.message).second)
                continue;
            if (m_report.errors.size() < ValidationReport::max_listed_faults)
                m_report.errors.push_back(error);
            else
                ++m_report.unlisted;
        }
    }

private:
    ValidationReport& m_report;
    std::unordered_set<std::string> m_seen;
};

// The .json files of `path`: itself, or those below it in name order.
std::vector<fs::path> json_files(const fs::path& path, DataErrors& errors) {
    std::error_code error;
    // A path that names a file is taken whatever its extension; the .json test applies just to
    // files found in a folder.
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
    // Directory iteration has no set order, so sorting keeps the order of faults the same from run
    // to run.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

ValidationReport validate_assets(Assets& assets, const std::vector<fs::path>& paths) {
    ValidationReport report;
    ReportFaults faults(report);
    DataErrors project_errors;
    assets.load_project(project_errors);
    faults.add(project_errors);

    const std::vector<fs::path> roots = paths.empty() ? std::vector<fs::path>{assets.root()} : paths;
    for (const fs::path& root : roots) {
        DataErrors missing;
        const std::vector<fs::path> files = json_files(root, missing);
        faults.add(missing);
        for (const fs::path& file : files) {
            // Counted before the project file is skipped, so that file is included in the total. A
            // file reached through two paths counts twice, though its faults are listed once.
            ++report.files;
            if (assets.relative_path(file) == std::string(Assets::project_file))
                continue; // read above
            DataErrors errors;
            assets.load_file(file, errors);
            faults.add(errors);
        }
    }
    return report;
}

} // namespace engine
