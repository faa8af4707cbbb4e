#pragma once
// Machine settings that must not live in the repository or in scene data: the analytics services' keys
// and ids. A setting is looked up by name in the environment first, then in the settings file, a JSON
// object of strings in the user data folder:
//
//   { "REBOUND_ATTRIBUTION_DEV_KEY": "...", "REBOUND_AGENT_ANDROID_API_KEY": "..." }
//
// Values are secrets: nothing here logs or shows one. A file that cannot be read as such an object gets
// one log line naming the file and the fault (never its text) and counts as empty. Keep the file
// readable by its owner only.

#include "platform/core/System.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings : public System {
public:
    static constexpr std::string_view file_name = "settings.json";

    // The settings file of the user data folder.
    explicit Settings(World& world);
    Settings(World& world, std::filesystem::path file);

    // The value of setting `name`: the environment variable of that name when set and not empty, else
    // the file's entry when not empty, else nothing. The file is read on the first lookup.
    std::optional<std::string> get(std::string_view name);
    const std::filesystem::path& file() const { return m_file; }

private:
    void load_file();

    std::filesystem::path m_file;
    bool m_loaded = false;
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace engine
