/*
 * Sends rich events once init has delivered a start event, for which both the key and the app id
 * must be present.
 */
#include "platform/services/AttributionClient.hpp"

namespace engine {

bool AttributionClient::init(std::string dev_key, std::string callback_object) {
    m_dev_key = std::move(dev_key);
    m_callback_object = std::move(callback_object);
    // set_app_id has to be called before init, which takes only the key.
    if (m_dev_key.empty() || m_app_id.empty())
        return false;
    m_started = emit("start", "init", {{"debug", m_debug}, {"callbackObject", m_callback_object}});
    return m_started;
}

bool AttributionClient::send_rich_event(
    std::string name, const std::vector<std::pair<std::string, std::string>>& values) const {
    if (!m_started)
        return false;
    // Values go out as text, in the caller's order.
    std::vector<AnalyticsParameter> parameters;
    for (const auto& [key, value] : values)
        parameters.push_back({key, value});
    return emit("rich_event", std::move(name), std::move(parameters));
}

} // namespace engine
