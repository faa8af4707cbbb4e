#pragma once
// A camera view that shows a set of points as big as it can inside a rectangle of the screen, looking
// the way it is told: the closest place along the view's forward from which every point projects inside
// the rectangle, its extent centred in it both ways as far as the fit allows. With the look fixed, each edge
// of the rectangle bounds the camera's place linearly, so the closest place is found exactly by halving the
// depth.

#include "platform/graphics/Camera.hpp"
#include "platform/ui/CanvasScaler.hpp"

#include <optional>
#include <span>

namespace engine {

// `screen`: the screen in pixels (the view's field of view spans its height); `frame`: the pixels the
// points must land in; `near`: the least depth a point may have. Nullopt when no place fits (an empty
// frame, no points).
std::optional<CameraView> fit_view(glm::vec2 screen, const Rect& frame, glm::quat rotation,
                                   float field_of_view, std::span<const glm::vec3> points, float near = 1.0f);

} // namespace engine
