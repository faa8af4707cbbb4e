/*
 * Fits the reference canvas onto a screen of any size. The safe rectangle gives the scale, the two
 * together give the canvas and the reference view, and the canvas decides which rectangles are
 * overlays and how far they stretch. Screen and reference sizes are raised to at least 1 before
 * they are divided.
 */
#include "platform/ui/CanvasScaler.hpp"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

Rect CanvasScaler::safe_rect(glm::vec2 screen_pixels) const {
    const glm::vec2 screen = glm::max(screen_pixels, glm::vec2(1.0f));
    glm::vec2 low{std::max(safe_area.left, 0.0f), std::max(safe_area.bottom, 0.0f)};
    glm::vec2 high{std::max(safe_area.right, 0.0f), std::max(safe_area.top, 0.0f)};
    // Margins that would leave less than a pixel shrink in proportion, so the UI stays on the screen.
    for (int axis = 0; axis < 2; ++axis) {
        const float room = screen[axis] - 1.0f;
        const float taken = low[axis] + high[axis];
        if (taken > room) {
            // On a screen 101 pixels wide, margins of 150 and 50 have a room of 100, so they halve
            // to 75 and 25 and leave one pixel.
            const float shrink = std::max(room, 0.0f) / taken;
            low[axis] *= shrink;
            high[axis] *= shrink;
        }
    }
    return Rect{low, glm::max(screen - low - high, glm::vec2(1.0f))};
}

float CanvasScaler::scale(glm::vec2 screen_pixels) const {
    const glm::vec2 reference = glm::max(reference_resolution, glm::vec2(1.0f));
    const glm::vec2 ratio = safe_rect(screen_pixels).size / reference;
    return std::min(ratio.x, ratio.y);
}

Rect CanvasScaler::canvas(glm::vec2 screen_pixels) const {
    const Rect safe = safe_rect(screen_pixels);
    const float s = scale(screen_pixels);
    const glm::vec2 reference = glm::max(reference_resolution, glm::vec2(1.0f));
    // Never narrower than the reference, so a designer's full-width row always fits.
    const float widest = std::max(reference.x, safe.size.y / s * widest_aspect) * s;
    // With a reference of 1000 by 2000, a safe area of 2000 by 1000 and an aspect of 0.75, the
    // scale is 0.5 and the column 750 pixels wide, starting 625 pixels in.
    const float width = std::min(safe.size.x, widest);
    return Rect{{safe.min.x + (safe.size.x - width) * 0.5f, safe.min.y}, {width, safe.size.y}};
}

Rect CanvasScaler::reference_view(glm::vec2 screen_pixels) const {
    const Rect safe = safe_rect(screen_pixels);
    const glm::vec2 size = glm::max(reference_resolution, glm::vec2(1.0f)) * scale(screen_pixels);
    return Rect{safe.center() - size * 0.5f, size};
}

bool CanvasScaler::is_overlay(const Rect& rect, glm::vec2 screen_pixels) const {
    return rect.size.x >= canvas(screen_pixels).size.x * overlay_coverage;
}

Rect CanvasScaler::as_drawn(const Rect& rect, glm::vec2 screen_pixels) const {
    if (!is_overlay(rect, screen_pixels))
        return rect;
    const Rect inside = canvas(screen_pixels);
    constexpr float touch = 1.0f; // pixels
    glm::vec2 low = rect.min;
    glm::vec2 high = rect.max();
    low.x = std::min(low.x, 0.0f);
    high.x = std::max(high.x, screen_pixels.x);
    // Top and bottom stretch only where the rectangle meets the canvas's edge, within a pixel for
    // rounding, so a band across the middle keeps its height.
    if (low.y <= inside.min.y + touch)
        low.y = std::min(low.y, 0.0f);
    if (high.y >= inside.max().y - touch)
        high.y = std::max(high.y, screen_pixels.y);
    return Rect{low, high - low};
}

} // namespace engine
