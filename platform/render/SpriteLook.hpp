#pragma once
// How a UI sprite is painted from its style in the look table (SpriteStyle): boxes, pills, rings, soft
// spots, pictures made of rounded parts with a dark rim, and striped pictures whose colours the name
// picks. A sprite without a style is a plain rectangle.

#include "platform/graphics/LookTable.hpp"
#include "platform/render/UiPainter.hpp"

#include <string_view>

namespace engine {

class SpriteLook {
public:
    // Draws `style` (null: a plain rectangle) for sprite `name` over `rect` tinted by `color`. `base`
    // carries the fill's clipping; `scale` is pixels per reference unit.
    static void draw(UiPainter& painter, const SpriteStyle* style, std::string_view name, const Rect& rect,
                     const glm::vec4& color, BoxStyle base, float scale);
};

} // namespace engine
