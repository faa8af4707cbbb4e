/*
 * Runs the define generator from the command line. It checks the platform, creates a BuildSettings
 * component in a temporary world, turns on the requested switches and passes the current list
 * through the generator for that platform. The new component has every switch off, so only the
 * symbols in `enable` end up on.
 */
#include "studio/build/DefinesCommand.hpp"

#include "studio/build/BuildSettings.hpp"

#include <optional>

namespace Morvane::Scripts {

namespace {

// The match is exact and case-sensitive: "iOS" gives nullopt.
std::optional<BuildSettings::Platform> platform_named(std::string_view name) {
    if (name == "ios")
        return BuildSettings::Platform::iOS;
    if (name == "android")
        return BuildSettings::Platform::Android;
    return std::nullopt;
}

std::string known_symbols() {
    std::string list;
    for (std::string_view symbol : BuildSettings::symbols())
        list += (list.empty() ? "" : ", ") + std::string(symbol);
    return list;
}

} // namespace

int run_defines_command(std::string_view platform, std::string_view current,
                        const std::vector<std::string>& enable, std::ostream& out, std::ostream& err) {
    const std::optional<BuildSettings::Platform> target = platform_named(platform);
    if (!target) {
        err << "rebound defines: --platform: \"" << platform << "\" is not ios or android\n";
        return 2;
    }
    engine::World world;
    // The log's lines are written to `err` by hand further down, so the log does not echo them
    // itself.
    world.log().set_echo(false);
    BuildSettings& settings = world.create_object("BuildSettings").add_component<BuildSettings>();
    for (const std::string& symbol : enable)
        if (!symbol.empty() && !settings.switch_on(*target, symbol)) {
            // Stops at the first unknown symbol; nothing has reached `out` yet, so a caller
            // capturing it gets no partial list.
            err << "rebound defines: --enable: \"" << symbol << "\" is not a service symbol (" << known_symbols()
                << ")\n";
            return 2;
        }
    const std::string defines = *target == BuildSettings::Platform::iOS
                                    ? settings.GenerateDefine_iOS(std::string(current))
                                    : settings.GenerateDefine_Android(std::string(current));
    for (const std::string& line : world.log().take_recent())
        err << line << '\n';
    // An empty list still prints its newline.
    out << defines << '\n';
    return 0;
}

} // namespace Morvane::Scripts
