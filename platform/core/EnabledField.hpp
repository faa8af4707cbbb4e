#pragma once
// The enabled flag of a component as a reflected field, so data may switch a built-in component off
// ("enabled": false) and dumps show whether it is on. By convention it comes last in a class's list.

#include "platform/core/Component.hpp"

namespace engine {

inline void reflect_enabled(Reflector& r, Component& component) {
    bool enabled = component.enabled();
    r.field("enabled", enabled);
    // set_enabled does nothing when the value is unchanged, so dumps leave the component alone.
    component.set_enabled(enabled);
}

} // namespace engine
