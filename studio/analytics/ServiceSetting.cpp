/*
 * Looks up one named setting for a component and, when that fails, logs a line built from the
 * component's type name, the field and the service.
 */
#include "studio/analytics/ServiceSetting.hpp"

#include "platform/core/World.hpp"
#include "platform/services/Settings.hpp"

namespace Morvane {

std::optional<std::string> read_service_setting(const engine::Component& starter, std::string_view field,
                                                std::string_view setting, std::string_view service) {
    const std::string who = std::string(starter.type_name()) + ": " + std::string(field);
    const std::string off = "; " + std::string(service) + " stays off";
    // An empty name gets its own message, because the one below would have no setting to tell the
    // reader to set.
    if (setting.empty()) {
        starter.log(who + " names no setting" + off);
        return std::nullopt;
    }
    engine::Settings& settings = starter.world().system<engine::Settings>();
    std::optional<std::string> value = settings.get(setting);
    if (!value) {
        // Names the actual file when its path is known.
        const std::string file = settings.file().empty() ? "the settings file" : settings.file().string();
        starter.log(who + " is missing: set " + std::string(setting) + " in the environment or in " + file +
                    off);
    }
    return value;
}

} // namespace Morvane
