/*
 * Reads both keys through read_service_setting and, once both are present, configures the client
 * before initializing it.
 */
#include "studio/analytics/MyGameAnalytics.hpp"

#include "platform/services/Analytics.hpp"
#include "studio/analytics/ServiceSetting.hpp"

void MyGameAnalytics::start() {
    std::optional<std::string> game_key =
        Morvane::read_service_setting(*this, "game key", game_key_setting, "game analytics");
    std::optional<std::string> secret_key =
        Morvane::read_service_setting(*this, "secret key", secret_key_setting, "game analytics");
    // Both reads have run by now, so a start with neither key logs two lines, one for each.
    if (!game_key || !secret_key)
        return;
    engine::GameAnalyticsClient& client = engine::analytics().game_analytics();
    client.configure({std::move(*game_key), std::move(*secret_key)});
    client.initialize();
}

void MyGameAnalytics::reflect(engine::Reflector&) {}
