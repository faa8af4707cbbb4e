/*
 * Forwards a component's requests to its object and that object's world, so m_object must be set
 * before these are called.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

namespace engine {

Transform& Component::transform() const {
    return m_object->transform();
}

World& Component::world() const {
    return m_object->world();
}

void Component::set_enabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    // Stored before the refresh, so the world already sees the new value when it re-examines the
    // component.
    m_enabled = enabled;
    world().refresh_component(*this);
}

bool Component::is_active_and_enabled() const {
    return m_enable_sent && alive();
}

void Component::start_routine(Routine routine) {
    world().routines().start(*this, std::move(routine));
}

void Component::log(std::string_view text) const {
    world().log().line(text);
}

} // namespace engine
