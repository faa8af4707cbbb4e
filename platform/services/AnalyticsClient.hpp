#pragma once
// The common part of the analytics service clients: each client is one service kind, turns its calls into
// events tagged with its service name and hands them to the shared channel. Keys and ids a client is
// started with stay inside it; no event carries them.

#include "platform/services/AnalyticsTransport.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnalyticsClient {
public:
    std::string_view service() const { return m_service; }

protected:
    AnalyticsClient(AnalyticsChannel& channel, std::string_view service)
        : m_channel(&channel), m_service(service) {}
    ~AnalyticsClient() = default;

    // False when the transport did not take the event.
    bool emit(std::string kind, std::string name, std::vector<AnalyticsParameter> parameters = {}) const;

private:
    AnalyticsChannel* m_channel;
    std::string_view m_service;
};

} // namespace engine
