#include "app/ComponentsCommand.hpp"

#include "app/Registration.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/ComponentReference.hpp"
#include "platform/data/ProjectSettings.hpp"

#include <cstdio>

int run_components(const Options& options) {
    register_all_components();
    if (!options.components_markdown) {
        for (const std::string& name : engine::component_registry().names())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    // Layer masks are written by name; the built-in names serve, since no project is read here.
    const engine::ProjectSettings project;
    const std::string reference = engine::component_reference_markdown(engine::component_registry(), project);
    std::fwrite(reference.data(), 1, reference.size(), stdout);
    return 0;
}
