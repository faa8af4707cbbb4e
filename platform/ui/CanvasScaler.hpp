#pragma once
// Where the designer's canvas lies on a screen of any size. The UI is laid out on a canvas of the
// project's reference resolution, in reference units; on the screen it is scaled by the factor that fits
// (the smaller of the width and height ratios of the safe area to the reference), so nothing laid out
// inside the reference rectangle ever leaves the screen.
//
//   safe area   the screen less the margins a notch, a status bar or rounded corners take (pixels)
//   canvas      the safe area in reference units; on a screen wider than `widest_aspect` (a landscape
//               phone, a desktop) it is a portrait column of that shape in the middle, and panels that
//               span it (overlays, bands) reach out to the screen's edges when drawn
//   reference view  the reference rectangle itself, scaled by the same factor and centred in the safe
//               area: the camera shows at least what it shows on the reference screen there
//
// Rectangles are in pixels from the bottom-left corner, like pointer positions.

#include "platform/core/ReferenceScreen.hpp"

#include <glm/vec2.hpp>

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
    // Whether `inner` lies wholly inside this rectangle, `slack` pixels of tolerance on each side.
    bool encloses(const Rect& inner, float slack = 0.0f) const {
        return inner.min.x >= min.x - slack && inner.min.y >= min.y - slack &&
               inner.max().x <= max().x + slack && inner.max().y <= max().y + slack;
    }
    bool overlaps(const Rect& other) const {
        return min.x < other.max().x && other.min.x < max().x && min.y < other.max().y &&
               other.min.y < max().y;
    }
};

// Margins of the screen kept clear of UI, in pixels.
struct SafeArea {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

struct CanvasScaler {
    glm::vec2 reference_resolution{reference_screen};
    SafeArea safe_area;
    float widest_aspect = 0.75f; // width over height the canvas is kept to, at the most

    // The screen less the safe-area margins; never smaller than a pixel each way.
    Rect safe_rect(glm::vec2 screen_pixels) const;
    // Pixels per reference unit.
    float scale(glm::vec2 screen_pixels) const;
    // The canvas on the screen, in pixels.
    Rect canvas(glm::vec2 screen_pixels) const;
    // The reference rectangle on the screen, in pixels.
    Rect reference_view(glm::vec2 screen_pixels) const;

    // A rectangle this close to spanning the canvas's width is an overlay or a band across it: drawn out
    // to the screen's edges on every side where it meets the canvas's edge (past the safe-area margins,
    // and across the sides of a landscape screen), and taking taps there as it is drawn.
    static constexpr float overlay_coverage = 0.95f;
    bool is_overlay(const Rect& rect, glm::vec2 screen_pixels) const;
    // The overlay as drawn; any other rectangle as it is.
    Rect as_drawn(const Rect& rect, glm::vec2 screen_pixels) const;
};

} // namespace engine
