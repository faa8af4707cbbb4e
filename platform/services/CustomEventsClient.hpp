#pragma once
// The engine's own custom-event analytics: named events with parameters. It needs no key and is on
// from the start.

#include "platform/services/AnalyticsClient.hpp"

namespace engine {

class CustomEventsClient : public AnalyticsClient {
public:
    explicit CustomEventsClient(AnalyticsChannel& channel) : AnalyticsClient(channel, "custom") {}

    bool custom_event(std::string name, std::vector<AnalyticsParameter> parameters = {}) const;
};

} // namespace engine
