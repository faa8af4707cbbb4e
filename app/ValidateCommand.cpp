#include "app/ValidateCommand.hpp"

#include "app/DataFolder.hpp"
#include "app/Registration.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/Validation.hpp"

#include <cstdio>

int run_validate(const Options& options) {
    register_all_components();
    const auto data = find_data_folder(options.data);
    if (!data)
        return 2;
    engine::Assets assets(*data, engine::component_registry(), engine::method_registry());
    const std::vector<std::filesystem::path> paths(options.validate_paths.begin(),
                                                   options.validate_paths.end());
    const engine::ValidationReport report = engine::validate_assets(assets, paths);
    for (const engine::DataError& error : report.errors)
        std::printf("%s\n", error.to_string().c_str());
    if (report.unlisted > 0)
        std::printf("%zu more faults not listed\n", report.unlisted);
    if (!report.errors.empty())
        return 1;
    std::printf("%zu files ok\n", report.files);
    return 0;
}
