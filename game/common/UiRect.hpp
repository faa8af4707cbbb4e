#pragma once
// UI elements the game builds in code (the win panel's stars, the level map's rows): a rectangle of
// `size` reference units whose centre sits `at` from the middle of its parent's.

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

inline engine::RectTransform& centred_rect(engine::GameObject& object, glm::vec2 at, glm::vec2 size) {
    auto& rect = object.add_component<engine::RectTransform>();
    rect.anchor_min = rect.anchor_max = {0.5f, 0.5f};
    rect.anchored_position = at;
    rect.size = size;
    return rect;
}

} // namespace game
