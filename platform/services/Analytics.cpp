/*
 * Holds the shared clients and swaps the transport behind their channel, with a scope object
 * resetting both at its start and end.
 */
#include "platform/services/Analytics.hpp"

namespace engine {

void AnalyticsServices::set_transport(std::shared_ptr<AnalyticsTransport> transport) {
    m_channel.set_transport(std::move(transport));
}

void AnalyticsServices::reset() {
    m_channel.set_transport(nullptr);
    // Assigning new clients drops their started flags and stored keys; they point to the same
    // channel.
    m_clients = Clients(m_channel);
}

AnalyticsServices& analytics() {
    static AnalyticsServices services;
    return services;
}

AnalyticsScope::AnalyticsScope(AnalyticsServices& services, std::shared_ptr<AnalyticsTransport> transport)
    : m_services(services) {
    m_services.reset();
    m_services.set_transport(std::move(transport));
}

AnalyticsScope::~AnalyticsScope() {
    m_services.reset();
}

} // namespace engine
