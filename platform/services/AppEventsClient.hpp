#pragma once
// The social network's app-event logging: app activations and named app events. It needs no key of
// ours; it is initialised once per run, and stays uninitialised when its start could not be delivered.

#include "platform/services/AnalyticsClient.hpp"

#include <functional>

namespace engine {

class AppEventsClient : public AnalyticsClient {
public:
    explicit AppEventsClient(AnalyticsChannel& channel) : AnalyticsClient(channel, "app_events") {}

    bool is_initialized() const { return m_initialized; }
    // Starts the client; `on_complete` runs once it has answered (the local transport answers at once,
    // a network transport would answer later), whether or not it is now initialised.
    void init(const std::function<void()>& on_complete);
    // Nothing while uninitialised.
    bool activate_app() const;
    bool log_app_event(std::string name) const;

private:
    bool m_initialized = false;
};

} // namespace engine
