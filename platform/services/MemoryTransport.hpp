#pragma once
// A transport that keeps the events in memory, for tests and tools.

#include "platform/services/AnalyticsTransport.hpp"

#include <vector>

namespace engine {

class MemoryTransport final : public AnalyticsTransport {
public:
    bool send(const AnalyticsEvent& event) override {
        if (refuse)
            return false;
        events.push_back(event);
        return true;
    }

    std::vector<AnalyticsEvent> events; // every accepted event, oldest first
    bool refuse = false;                // fails every send, as an unwritable log would
};

} // namespace engine
