#pragma once
// One analytics event as the service clients hand it to a transport. Events say what happened; they never
// carry a key, a secret or an app id (those stay with the clients).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string service; // the client: "custom", "game_analytics", "app_events", "attribution", "agent"
    std::string kind;    // what the client did: "start", "event", "progression", "activate", ...
    std::string name;    // the event's own name ("Level Start", "Level 12", "game_end"); may be empty
    std::vector<AnalyticsParameter> parameters; // in the order the client gave them
    bool operator==(const AnalyticsEvent&) const = default;
};

// The event as one line of JSON without the newline: {"time": ms, "service", "kind", "name", "params"}.
// `unix_ms` is the wall-clock time of the event. Text that is not UTF-8 is replaced, never dropped.
std::string to_json_line(const AnalyticsEvent& event, std::int64_t unix_ms);

} // namespace engine
