#pragma once
// What the benchmarks that load the game's data share: where the assets are, and registries holding
// every class those data files may name, filled once from the program's own list.

#include "app/Registration.hpp"
#include "platform/core/Registry.hpp"

#include <filesystem>

namespace bench {

// Run from the repository (or its build folder): the assets folder is looked up from there.
inline std::filesystem::path find_assets() {
    for (const char* candidate : {"assets", "../assets", "../../assets", "../../../assets"})
        if (std::filesystem::is_regular_file(std::filesystem::path(candidate) / "project.json"))
            return candidate;
    return "assets";
}

struct Registries {
    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    Registries() { register_components(components, methods); }
};

inline Registries& registries() {
    static Registries shared;
    return shared;
}

} // namespace bench
