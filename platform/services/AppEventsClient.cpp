/*
 * Lets app events through only once init has delivered its start event.
 */
#include "platform/services/AppEventsClient.hpp"

namespace engine {

void AppEventsClient::init(const std::function<void()>& on_complete) {
    // After a failed start a later init tries again; after a success it sends nothing more.
    if (!m_initialized)
        m_initialized = emit("start", "initialize");
    if (on_complete)
        on_complete();
}

bool AppEventsClient::activate_app() const {
    return m_initialized && emit("activate", "");
}

bool AppEventsClient::log_app_event(std::string name) const {
    return m_initialized && emit("app_event", std::move(name));
}

} // namespace engine
