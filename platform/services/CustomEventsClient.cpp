/*
 * Forwards named events directly, with no started state to check first.
 */
#include "platform/services/CustomEventsClient.hpp"

namespace engine {

bool CustomEventsClient::custom_event(std::string name, std::vector<AnalyticsParameter> parameters) const {
    return emit("event", std::move(name), std::move(parameters));
}

} // namespace engine
