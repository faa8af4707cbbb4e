/*
 * Turns anchors, pivot and size into rectangles, first in reference units and then in pixels. Each
 * rectangle depends on its parent's, so the work climbs to the outermost RectTransform, places
 * that in the canvas and comes back down. Nothing is cached here, so each call sees the current
 * values.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/core/GameObject.hpp"

namespace engine {

void RectTransform::reflect(Reflector& r) {
    r.field("anchorMin", anchor_min, "lower-left anchor in the parent, 0..1 each");
    r.field("anchorMax", anchor_max, "upper-right anchor in the parent, 0..1 each");
    r.field("pivot", pivot, "point of the rect that is placed, 0..1 each");
    r.field("anchoredPosition", anchored_position, "offset of the pivot from the anchors, reference pixels");
    r.field("size", size, "width and height beyond the anchors' span, reference pixels");
    r.field(
        "drawOrder", draw_order,
        "added to the parent's; a higher sum draws above and takes taps first, wherever it is in the tree");
}

int RectTransform::layer() const {
    int sum = draw_order;
    for (const RectTransform* rect = parent_rect(); rect; rect = rect->parent_rect())
        sum += rect->draw_order;
    return sum;
}

// Objects without a RectTransform are skipped, so a plain grouping object does not break the
// chain.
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
    // In a parent 200 wide, anchors 0 and 1 with size -20 and a centred pivot give a width of 180
    // starting at 10.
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
    const Rect canvas = scaler.canvas(screen_pixels);
    // Layout runs in reference units, then is scaled and shifted back: at scale 0.5 with the
    // canvas starting at pixel 625, position 100 lands on pixel 675.
    const Rect in_canvas = canvas_rect(canvas.size / scale);
    return Rect{canvas.min + in_canvas.min * scale, in_canvas.size * scale};
}

} // namespace engine
