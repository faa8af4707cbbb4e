#pragma once
// Builds and starts the mobile analytics agent before its first frame (crash reporting, logging, verbose
// log level), logs its version, records a test event and reports its status, and ends the session's
// timed event. The fields name the settings that hold the API keys (environment or settings file);
// without the Android key the agent stays off, after a line saying so.

#include "platform/core/World.hpp"

#include <string>
#include <string_view>

namespace Morvane::CurrentAPIs {

class MyFlurry : public engine::Component {
public:
    static constexpr std::string_view type_name = "MyFlurry";
    static constexpr std::string_view test_event = "agent_check";
    static constexpr std::string_view timed_event = "session_length";

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    std::string FLURRY_ANDROID_API_KEY = "REBOUND_AGENT_ANDROID_API_KEY";
    std::string FLURRY_IOS_API_KEY = "REBOUND_AGENT_IOS_API_KEY"; // not read by this start-up
};

} // namespace Morvane::CurrentAPIs
