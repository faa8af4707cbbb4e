#include "platform/services/UserDataFolder.hpp"

#include <cstdlib>

namespace engine {

namespace {

// A relative or empty variable is ignored, as the XDG convention asks.
std::filesystem::path absolute_from_env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

} // namespace

std::filesystem::path user_data_folder() {
    if (std::filesystem::path data = absolute_from_env("XDG_DATA_HOME"); !data.empty())
        return data / "rebound";
    if (std::filesystem::path home = absolute_from_env("HOME"); !home.empty())
        return home / ".local" / "share" / "rebound";
    return {};
}

} // namespace engine
