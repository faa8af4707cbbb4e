#include "platform/ui/RectTransform.hpp"

#include "platform/core/GameObject.hpp"

#include <cmath>

namespace engine {

float CanvasScaler::scale(glm::vec2 screen_pixels) const {
    const glm::vec2 reference = glm::max(reference_resolution, glm::vec2(1.0f));
    const glm::vec2 screen = glm::max(screen_pixels, glm::vec2(1.0f));
    const float t = glm::clamp(match, 0.0f, 1.0f);
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
    const float log_width = std::log2(screen.x / reference.x);
    const float log_height = std::log2(screen.y / reference.y);
    return std::exp2(log_width + (log_height - log_width) * t);
}

void RectTransform::reflect(Reflector& r) {
    r.field("anchorMin", anchor_min);
    r.field("anchorMax", anchor_max);
    r.field("pivot", pivot);
    r.field("anchoredPosition", anchored_position);
    r.field("size", size);
}

const RectTransform* RectTransform::parent_rect() const {
    for (const GameObject* o = game_object().parent(); o; o = o->parent())
        if (const RectTransform* rect = o->get_component<RectTransform>())
            return rect;
    return nullptr;
}

Rect RectTransform::place_in(const Rect& parent) const {
    const glm::vec2 anchor_low = parent.min + parent.size * anchor_min;
    const glm::vec2 anchor_high = parent.min + parent.size * anchor_max;
    Rect rect;
    rect.size = anchor_high - anchor_low + size;
    const glm::vec2 pivot_at = anchor_low + (anchor_high - anchor_low) * pivot + anchored_position;
    rect.min = pivot_at - rect.size * pivot;
    return rect;
}

Rect RectTransform::canvas_rect(glm::vec2 canvas_size) const {
    const RectTransform* parent = parent_rect();
    return place_in(parent ? parent->canvas_rect(canvas_size) : Rect{glm::vec2(0.0f), canvas_size});
}

Rect RectTransform::screen_rect(glm::vec2 screen_pixels, const CanvasScaler& scaler) const {
    const float scale = scaler.scale(screen_pixels);
    const Rect in_canvas = canvas_rect(screen_pixels / scale);
    return Rect{in_canvas.min * scale, in_canvas.size * scale};
}

} // namespace engine
