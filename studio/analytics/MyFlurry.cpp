/*
 * Starts the analytics agent with a key found through a setting, then logs its version values and
 * its answer to a test event. Without a key it returns before touching the agent.
 */
#include "studio/analytics/MyFlurry.hpp"

#include "platform/services/Analytics.hpp"
#include "studio/analytics/ServiceSetting.hpp"

namespace Morvane::CurrentAPIs {

void MyFlurry::start() {
    std::optional<std::string> api_key =
        read_service_setting(*this, "FLURRY_ANDROID_API_KEY", FLURRY_ANDROID_API_KEY, "the analytics agent");
    // read_service_setting has already logged which setting is missing, so this exit adds no line.
    if (!api_key)
        return;
    engine::AgentClient& agent = engine::analytics().agent();
    agent.build({.crash_reporting = true, .logging = true, .log_level = engine::AgentLogLevel::Verbose},
                *api_key);
    log("AgentVersion: " + std::to_string(engine::AgentClient::agent_version));
    log("ReleaseVersion: " + std::string(engine::AgentClient::release_version));
    // The status is kept so that the next line can log by name how the agent answered.
    const engine::AgentEventStatus status = agent.log_event(std::string(test_event));
    log("Agent test event " + std::string(test_event) + ": " + std::string(engine::status_name(status)));
    agent.end_timed_event(std::string(timed_event));
}

void MyFlurry::reflect(engine::Reflector& r) {
    r.field("FLURRY_ANDROID_API_KEY", FLURRY_ANDROID_API_KEY, service_setting_meaning);
    r.field("FLURRY_IOS_API_KEY", FLURRY_IOS_API_KEY, service_setting_meaning);
}

} // namespace Morvane::CurrentAPIs
