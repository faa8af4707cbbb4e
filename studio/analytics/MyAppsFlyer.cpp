/*
 * Looks up two settings by the names held in the component's fields and, when both have a value,
 * configures the shared attribution client and starts it.
 */
#include "studio/analytics/MyAppsFlyer.hpp"

#include "platform/services/Analytics.hpp"
#include "studio/analytics/ServiceSetting.hpp"

namespace Morvane::CurrentAPIs {

void MyAppsFlyer::start() {
    // Both settings are looked up before either is tested, so a start that lacks both logs both.
    std::optional<std::string> dev_key = read_service_setting(*this, "DevKey", DevKey, "attribution");
    std::optional<std::string> app_id =
        read_service_setting(*this, "GooglePlayPackageName", GooglePlayPackageName, "attribution");
    if (!dev_key || !app_id)
        return;
    engine::AttributionClient& client = engine::analytics().attribution();
    client.set_dev_key(*dev_key);
    client.set_is_debug(true);
    client.set_app_id(std::move(*app_id));
    // The key is moved only here, at its last use, because set_dev_key above still needs it.
    client.init(std::move(*dev_key), std::string(callback_object));
}

void MyAppsFlyer::reflect(engine::Reflector& r) {
    r.field("DevKey", DevKey, service_setting_meaning);
    r.field("AppId_iOS", AppId_iOS, service_setting_meaning);
    r.field("GooglePlayPackageName", GooglePlayPackageName, service_setting_meaning);
}

} // namespace Morvane::CurrentAPIs
