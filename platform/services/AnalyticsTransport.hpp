#pragma once
// Where the analytics clients' events go. The local event log is the default; a transport that posts
// events to the services over HTTP fits the same interface (it would batch and retry on its own).

#include "platform/services/AnalyticsEvent.hpp"

#include <memory>

namespace engine {

class AnalyticsTransport {
public:
    virtual ~AnalyticsTransport() = default;
    // Hands one event on; false when it could not be stored or sent.
    virtual bool send(const AnalyticsEvent& event) = 0;
};

// The clients' shared line to the current transport; without one, every send fails.
class AnalyticsChannel {
public:
    void set_transport(std::shared_ptr<AnalyticsTransport> transport) { m_transport = std::move(transport); }
    bool send(const AnalyticsEvent& event) const { return m_transport && m_transport->send(event); }

private:
    std::shared_ptr<AnalyticsTransport> m_transport;
};

} // namespace engine
