#pragma once
// The program's analytics service clients, one of each kind, sharing one transport. The clients stand for
// the services' device libraries, so they are process-wide, like those: a client started in one scene
// stays started in the next.
//
// A run installs its transport for as long as it lives with an AnalyticsScope (the app: the local event
// log; tests: a MemoryTransport). Without a transport every event is dropped.

#include "platform/services/AgentClient.hpp"
#include "platform/services/AppEventsClient.hpp"
#include "platform/services/AttributionClient.hpp"
#include "platform/services/CustomEventsClient.hpp"
#include "platform/services/GameAnalyticsClient.hpp"

#include <memory>

namespace engine {

class AnalyticsServices {
public:
    AnalyticsServices() = default;
    AnalyticsServices(const AnalyticsServices&) = delete;
    AnalyticsServices& operator=(const AnalyticsServices&) = delete;

    void set_transport(std::shared_ptr<AnalyticsTransport> transport);
    // Every client back to the state of a new process (off, uninitialised), and no transport.
    void reset();

    CustomEventsClient& custom_events() { return m_clients.custom_events; }
    GameAnalyticsClient& game_analytics() { return m_clients.game_analytics; }
    AppEventsClient& app_events() { return m_clients.app_events; }
    AttributionClient& attribution() { return m_clients.attribution; }
    AgentClient& agent() { return m_clients.agent; }

private:
    struct Clients {
        explicit Clients(AnalyticsChannel& channel)
            : custom_events(channel), game_analytics(channel), app_events(channel), attribution(channel),
              agent(channel) {}
        CustomEventsClient custom_events;
        GameAnalyticsClient game_analytics;
        AppEventsClient app_events;
        AttributionClient attribution;
        AgentClient agent;
    };

    AnalyticsChannel m_channel;
    Clients m_clients{m_channel};
};

// The program's clients.
AnalyticsServices& analytics();

// Installs a transport on fresh clients for its own lifetime, and resets them when it ends. Declare it
// after anything the transport reports to (the world whose log it writes), so it ends first.
class AnalyticsScope {
public:
    AnalyticsScope(AnalyticsServices& services, std::shared_ptr<AnalyticsTransport> transport);
    AnalyticsScope(const AnalyticsScope&) = delete;
    AnalyticsScope& operator=(const AnalyticsScope&) = delete;
    ~AnalyticsScope();

private:
    AnalyticsServices& m_services;
};

} // namespace engine
