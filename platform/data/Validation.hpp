#pragma once
// The check behind `rebound validate`: loads each file the way a run would and gathers every fault.
// project.json at the top of the assets folder is read as the project; every other .json file is a scene
// or template file.

#include "platform/data/Assets.hpp"

#include <filesystem>
#include <vector>

namespace engine {

struct ValidationReport {
    // Faults listed at most; past that, they are only counted.
    static constexpr std::size_t max_listed_faults = 1'000;

    std::size_t files = 0;    // files checked
    DataErrors errors;        // each fault once, in the order found
    std::size_t unlisted = 0; // faults past the first `max_listed_faults`
};

// Checks `paths` (files, or folders searched for .json files); with none, the whole assets folder.
// Loads the project first, so scene files are checked against its layers and tags.
ValidationReport validate_assets(Assets& assets, const std::vector<std::filesystem::path>& paths);

} // namespace engine
