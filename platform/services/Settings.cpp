/*
 * Looks settings up in the environment, then in a JSON file that get() loads on demand.
 * load_file() fills m_values once, while the environment is asked again on every call, so a
 * variable changed later takes effect but an edited file does not.
 */
#include "platform/services/Settings.hpp"

#include "platform/core/World.hpp"
#include "platform/services/UserDataFolder.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

std::filesystem::path default_file() {
    const std::filesystem::path folder = user_data_folder();
    return folder.empty() ? std::filesystem::path{} : folder / Settings::file_name;
}

// A JSON pointer token for a member name ("~" and "/" escaped).
std::string pointer_token(std::string_view name) {
    std::string token;
    // A single pass over the input, so an inserted "~" is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : name)
        token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return token;
}

} // namespace

Settings::Settings(World& world) : Settings(world, default_file()) {}

Settings::Settings(World& world, std::filesystem::path file) : System(world), m_file(std::move(file)) {}

std::optional<std::string> Settings::get(std::string_view name) {
    if (const char* value = std::getenv(std::string(name).c_str()); value && *value)
        return std::string(value);
    load_file();
    const auto it = m_values.find(name);
    if (it == m_values.end() || it->second.empty())
        return std::nullopt;
    return it->second;
}

void Settings::load_file() {
    if (m_loaded)
        return;
    // Set before reading, so a missing or faulty file is neither tried nor reported again.
    m_loaded = true;
    std::error_code error;
    // With an error code exists() does not throw, and a failed check counts as no file, without a
    // log line.
    if (m_file.empty() || !std::filesystem::exists(m_file, error))
        return;
    const std::string where = "settings " + m_file.string() + ": ";
    std::ifstream in(m_file, std::ios::binary);
    if (!in.is_open()) {
        world().log().line(where + "cannot be read; no settings from it");
        return;
    }
    // Parse errors quote the text around the fault, which may be a key: report only where it is.
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off; a syntax error comes back as a discarded value instead.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        world().log().line(where + "not a JSON object of strings; no settings from it");
        return;
    }
    for (const auto& [name, value] : json.items()) {
        // One bad entry costs only itself; the other strings are still kept.
        if (value.is_string())
            m_values[name] = value.get<std::string>();
        else
            world().log().line(where + "/" + pointer_token(name) + ": not a string; ignored");
    }
}

} // namespace engine
