#pragma once
// The layout of a UI element: a rectangle placed inside its parent's rectangle (the nearest object above
// it with a RectTransform, else the whole canvas).
//
// Sizes and positions are in reference-resolution units: the UI is laid out on a canvas of the project's
// reference resolution, placed on the screen as CanvasScaler says (scaled to fit, inside the safe area).
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   pivot                 the point of this rectangle, as a fraction of its size, that is placed
//   anchoredPosition      the pivot's offset from the pivot-weighted point of the anchor box
//   size                  added to the anchor box's size: with the two anchors equal, the rectangle's size
//   drawOrder             added to its parent's: an element whose sum is higher draws above, and takes taps
//                         before, every element whose sum is lower, wherever each sits in the tree (a
//                         scene's overlays above the UI a level template brings in later); equal sums keep
//                         tree order, a child over its parent and later objects over earlier ones
// Screen rectangles are in pixels with the origin at the bottom-left corner, like pointer positions.

#include "platform/core/Component.hpp"
#include "platform/ui/CanvasScaler.hpp"

namespace engine {

class RectTransform : public Component {
public:
    static constexpr std::string_view type_name = "RectTransform";

    glm::vec2 anchor_min{0.5f, 0.5f};
    glm::vec2 anchor_max{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchored_position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    int draw_order = 0;

    // This element's drawOrder and that of every RectTransform above it, summed.
    int layer() const;

    // This rectangle in reference units of a canvas of `canvas_size` reference units.
    Rect canvas_rect(glm::vec2 canvas_size) const;
    // This rectangle in pixels of a screen of `screen_pixels`: a root element is placed in the canvas.
    Rect screen_rect(glm::vec2 screen_pixels, const CanvasScaler& scaler) const;

    void reflect(Reflector& r) override;

private:
    // This rectangle placed in a parent rectangle.
    Rect place_in(const Rect& parent) const;
    const RectTransform* parent_rect() const;
};

} // namespace engine
