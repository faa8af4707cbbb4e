#pragma once
// The screen a world and a window have until told otherwise, and the one the UI is laid out at unless the
// project says: a portrait phone, 540 x 960 pixels.

#include <glm/vec2.hpp>

namespace engine {

inline constexpr glm::ivec2 reference_screen{540, 960};

} // namespace engine
