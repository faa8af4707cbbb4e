/*
 * Turns a sprite's style into calls on UiPainter. Single-box shapes adjust the caller's BoxStyle
 * and share one final box call, while glows, part pictures and stripes issue their own draws and
 * return early. Sizes such as radius and ring thickness are fractions of a side, so they grow with
 * the rectangle, whereas rims are scaled from reference units.
 */
#include "platform/render/SpriteLook.hpp"

#include <algorithm>
#include <functional>

namespace engine {

namespace {

constexpr glm::vec4 rim_color{0.1f, 0.1f, 0.15f, 1.0f};

void draw_parts(UiPainter& painter, const SpriteStyle& style, const Rect& rect, const glm::vec4& color,
                float scale) {
    // An area holds its corner in x, y and its size in z, w, as fractions of the rectangle. In a
    // 100 by 50 rectangle, area (0.1, 0.2, 0.5, 0.4) with grow 2 starts at offset (8, 8) and
    // measures 54 by 24.
    const auto part = [&](const glm::vec4& area, const glm::vec4& c, float grow) {
        const Rect r{rect.min + glm::vec2(area.x, area.y) * rect.size - glm::vec2(grow),
                     glm::vec2(area.z, area.w) * rect.size + 2.0f * grow};
        painter.box(r, BoxStyle{c, std::min(r.size.x, r.size.y) * style.part_roundness});
    };
    // All rims are drawn before any fill; drawn part by part, a later rim would cut a dark line
    // across an earlier part it overlaps.
    if (style.rim > 0.0f)
        for (const glm::vec4& area : style.parts)
            part(area, {glm::vec3(rim_color), color.a}, style.rim * scale);
    for (const glm::vec4& area : style.parts)
        part(area, color, 0.0f);
}

// Stripe i takes digit i of the name's hash, counted in the palette's size; a stripe that would repeat
// its left neighbour's colour moves on by 2i - 1 colours, so neighbours never match and each name looks
// its own, the same every time.
void draw_stripes(UiPainter& painter, const SpriteStyle& style, std::string_view name, const Rect& rect,
                  const glm::vec4& color, float scale) {
    const std::size_t colours = style.palette.size();
    if (colours < 2 || style.stripes < 1)
        return;
    const float shortest = std::min(rect.size.x, rect.size.y);
    // The dark box goes down first, and the stripes cover all but a margin of the rim's width.
    painter.box(rect, BoxStyle{{glm::vec3(rim_color), color.a}, shortest * 0.12f});
    const Rect inner{rect.min + glm::vec2(style.rim * scale),
                     rect.size - glm::vec2(2.0f * style.rim * scale)};
    const float width = inner.size.x / static_cast<float>(style.stripes);
    // With 4 colours a hash of 27 gives digits 3, 2, 1, lowest first.
    std::size_t digits = std::hash<std::string_view>{}(name);
    // No pick can equal the palette's size, so stripe 0 never counts as a repeat and 2i - 1 is not
    // computed for i = 0, where it would wrap around.
    std::size_t previous = colours;
    for (int i = 0; i < style.stripes; ++i) {
        std::size_t pick = digits % colours;
        digits /= colours;
        if (pick == previous)
            pick = (pick + 2 * static_cast<std::size_t>(i) - 1) % colours;
        previous = pick;
        const Rect stripe{{inner.min.x + width * static_cast<float>(i), inner.min.y}, {width, inner.size.y}};
        painter.box(stripe, BoxStyle{style.palette[pick] * color});
    }
}

} // namespace

void SpriteLook::draw(UiPainter& painter, const SpriteStyle* style, std::string_view name, const Rect& rect,
                      const glm::vec4& color, BoxStyle base, float scale) {
    const float shortest = std::min(rect.size.x, rect.size.y);
    base.color = color;
    if (!style) {
        painter.box(rect, base);
        return;
    }
    switch (style->shape) {
    case SpriteShape::Box:
        base.radius = shortest * style->roundness;
        break;
    case SpriteShape::Round:
        // Half the shorter side rounds the ends fully: a square becomes a circle, a 60 by 20
        // rectangle a pill of radius 10.
        base.radius = shortest * 0.5f;
        break;
    case SpriteShape::Ring:
        base.radius = shortest * 0.5f;
        base.ring = shortest * style->ring;
        break;
    case SpriteShape::Glow:
        // From here on `base` is not passed along, so its clipping applies only to the shapes
        // drawn as a single box.
        painter.glow(rect, color);
        return;
    case SpriteShape::Parts:
        draw_parts(painter, *style, rect, color, scale);
        return;
    case SpriteShape::Stripes:
        draw_stripes(painter, *style, name, rect, color, scale);
        return;
    }
    painter.box(rect, base);
}

} // namespace engine
