#pragma once
// Which kit a figure wears and the colours it comes to. The look table lists kits by the start of an
// object's name (the game's side names); a figure takes the kit its own object or its nearest listed
// ancestor names, so a model under a side's character wears that side's kit.

#include "platform/graphics/LookTable.hpp"

#include <glm/vec4.hpp>

namespace engine {

class GameObject;

// The kit of the figure drawn on `object`; null when neither it nor an ancestor is listed.
const KitLook* kit_of(const LookTable& looks, const GameObject& object);

// CIE L* (0 black .. 100 white) of an sRGB colour.
float lightness(const glm::vec4& srgb);

// `color` made lighter or darker, on the side of `ground`'s lightness it already lies on (darker when
// level with it), until the two are `gap` L* units apart; unchanged when they already are, or when the
// other side is the only room left (a near-white ground, say). Hue and alpha kept.
glm::vec4 kept_from_ground(const glm::vec4& color, const glm::vec4& ground, float gap);

} // namespace engine
