#pragma once
// The mobile analytics agent: event logging and timed events, with crash reporting and its own logging
// as options of the session it starts. It needs its API key; without one it stays off.

#include "platform/services/AnalyticsClient.hpp"

namespace engine {

enum class AgentLogLevel { Error, Warning, Info, Debug, Verbose };
// What became of a logged event.
enum class AgentEventStatus { Recorded, NotStarted, Failed };
std::string_view status_name(AgentEventStatus status);

struct AgentOptions {
    bool crash_reporting = false;
    bool logging = false;
    AgentLogLevel log_level = AgentLogLevel::Warning;
};

class AgentClient : public AnalyticsClient {
public:
    static constexpr int agent_version = 1;
    static constexpr std::string_view release_version = "1.0.0";

    explicit AgentClient(AnalyticsChannel& channel) : AnalyticsClient(channel, "agent") {}

    // Starts a session for `api_key` with these options; false, and still off, without a key.
    bool build(const AgentOptions& options, std::string_view api_key);
    bool started() const { return m_started; }

    AgentEventStatus log_event(std::string name) const;
    // Ends the timed event of that name; the service ignores one that never began.
    AgentEventStatus end_timed_event(std::string name) const;

private:
    AgentEventStatus send(std::string kind, std::string name) const;

    bool m_started = false;
};

} // namespace engine
