/*
 * Tags an event with the client's service name and returns the channel's answer, which is false
 * without a transport.
 */
#include "platform/services/AnalyticsClient.hpp"

namespace engine {

bool AnalyticsClient::emit(std::string kind, std::string name,
                           std::vector<AnalyticsParameter> parameters) const {
    return m_channel->send(
        AnalyticsEvent{std::string(m_service), std::move(kind), std::move(name), std::move(parameters)});
}

} // namespace engine
