#pragma once
// Acting on references a scene may leave empty. What a component shows, hides, switches or writes is
// scene data; a reference the designer left empty is skipped rather than followed. In namespace game, so
// these short names stay the game's (a source takes the ones it uses by using-declarations).

#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <string_view>

namespace game {

inline void show(engine::GameObject* object, bool shown) {
    if (object)
        object->set_active(shown);
}

// Whether the object is there and switched on itself (its parents aside).
inline bool shown(const engine::GameObject* object) {
    return object && object->active_self();
}

inline void enable(engine::Component* component, bool enabled) {
    if (component)
        component->set_enabled(enabled);
}

inline void set_text(engine::Text* label, std::string_view text) {
    if (label)
        label->text.assign(text);
}

inline void fire(engine::Animator* animator, std::string_view trigger) {
    if (animator)
        animator->set_trigger(trigger);
}

} // namespace game
