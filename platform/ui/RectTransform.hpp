#pragma once
// The layout of a UI element: a rectangle placed inside its parent's rectangle (the nearest object above
// it with a RectTransform, else the whole canvas).
//
// Sizes and positions are in reference-resolution units: the UI is laid out on a canvas of the project's
// reference resolution, scaled to the screen by matching its width, its height or a blend of the two.
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   pivot                 the point of this rectangle, as a fraction of its size, that is placed
//   anchoredPosition      the pivot's offset from the pivot-weighted point of the anchor box
//   size                  added to the anchor box's size: with the two anchors equal, the rectangle's size
// Screen rectangles are in pixels with the origin at the bottom-left corner, like pointer positions.

#include "platform/core/Component.hpp"

namespace engine {

struct Rect {
    glm::vec2 min{0.0f}; // bottom-left corner
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges included.
    bool contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

// How the canvas scales to the screen.
struct CanvasScaler {
    glm::vec2 reference_resolution{540.0f, 960.0f};
    float match = 0.0f; // 0 matches the width, 1 the height; between them a logarithmic blend

    // Pixels per reference unit on a screen of that many pixels.
    float scale(glm::vec2 screen_pixels) const;
};

class RectTransform : public Component {
public:
    static constexpr std::string_view type_name = "RectTransform";

    glm::vec2 anchor_min{0.5f, 0.5f};
    glm::vec2 anchor_max{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchored_position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};

    // This rectangle in reference units of a canvas of `canvas_size` reference units.
    Rect canvas_rect(glm::vec2 canvas_size) const;
    // This rectangle in pixels of a screen of `screen_pixels`.
    Rect screen_rect(glm::vec2 screen_pixels, const CanvasScaler& scaler) const;

    void reflect(Reflector& r) override;

private:
    // This rectangle placed in a parent rectangle.
    Rect place_in(const Rect& parent) const;
    const RectTransform* parent_rect() const;
};

} // namespace engine
