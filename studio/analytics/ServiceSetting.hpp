#pragma once
// How the service start-up components get their keys and ids: a designer field names a setting
// (Settings: the environment, then the settings file), never holds the value, so scenes, dumps and the
// repository never see one.

#include "platform/core/Component.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Morvane {

// The value of the setting named by `setting`, read for the field `field` of `starter`. When there is
// none, logs one line naming the component, the field and the setting (no value) and says that
// `service` stays off.
// The meaning of every field that names such a setting, for the component reference.
inline constexpr std::string_view service_setting_meaning =
    "name of the setting (environment or settings.json) that holds the key, never the key";

std::optional<std::string> read_service_setting(const engine::Component& starter, std::string_view field,
                                                std::string_view setting, std::string_view service);

} // namespace Morvane
