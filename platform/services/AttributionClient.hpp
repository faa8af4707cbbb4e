#pragma once
// The attribution service: rich events (a name with text values). It needs the developer key and the
// app id; without them it stays off and sends nothing.

#include "platform/services/AnalyticsClient.hpp"

#include <utility>

namespace engine {

class AttributionClient : public AnalyticsClient {
public:
    explicit AttributionClient(AnalyticsChannel& channel) : AnalyticsClient(channel, "attribution") {}

    void set_dev_key(std::string key) { m_dev_key = std::move(key); }
    void set_is_debug(bool debug) { m_debug = debug; }
    void set_app_id(std::string id) { m_app_id = std::move(id); }
    // Starts the client with `dev_key` and the app id set before; its answers would go to the scene
    // object named `callback_object`. False, and still off, without a key or an app id.
    bool init(std::string dev_key, std::string callback_object);
    bool started() const { return m_started; }

    bool send_rich_event(std::string name,
                         const std::vector<std::pair<std::string, std::string>>& values) const;

private:
    std::string m_dev_key;
    std::string m_app_id;
    std::string m_callback_object;
    bool m_debug = false;
    bool m_started = false;
};

} // namespace engine
