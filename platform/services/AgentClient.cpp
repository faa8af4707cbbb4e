/*
 * Turns agent calls into events behind a started flag. build has to succeed first; until then send
 * answers NotStarted and emits nothing.
 */
#include "platform/services/AgentClient.hpp"

#include <array>

namespace engine {

namespace {

std::string log_level_name(AgentLogLevel level) {
    // Indexed by the enum's value, so the names must keep the order of AgentLogLevel: Warning is 1
    // and gives "warning".
    static constexpr std::array<std::string_view, 5> names{"error", "warning", "info", "debug", "verbose"};
    return std::string(names[static_cast<std::size_t>(level)]);
}

} // namespace

std::string_view status_name(AgentEventStatus status) {
    switch (status) {
    case AgentEventStatus::Recorded:
        return "recorded";
    case AgentEventStatus::NotStarted:
        return "agent not started";
    case AgentEventStatus::Failed:
        return "not delivered";
    }
    return "unknown";
}

bool AgentClient::build(const AgentOptions& options, std::string_view api_key) {
    // A repeated build keeps the running session and its first options, whatever key it is given.
    if (m_started)
        return true;
    if (api_key.empty())
        return false;
    // The flag follows the delivery, so a start that was not taken leaves the client off and build
    // can be tried again. The key is not among the parameters.
    m_started = emit("start", "session",
                     {{"crashReporting", options.crash_reporting},
                      {"logging", options.logging},
                      {"logLevel", log_level_name(options.log_level)},
                      {"agentVersion", std::int64_t{agent_version}}});
    return m_started;
}

AgentEventStatus AgentClient::log_event(std::string name) const {
    return send("event", std::move(name));
}

AgentEventStatus AgentClient::end_timed_event(std::string name) const {
    return send("timed_event_end", std::move(name));
}

AgentEventStatus AgentClient::send(std::string kind, std::string name) const {
    if (!m_started)
        return AgentEventStatus::NotStarted;
    return emit(std::move(kind), std::move(name)) ? AgentEventStatus::Recorded : AgentEventStatus::Failed;
}

} // namespace engine
