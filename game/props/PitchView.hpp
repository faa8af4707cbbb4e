#pragma once
// The view of the pitch fitted to the screen. The scene's camera frames the pitch for the designer's
// portrait screen from far up behind the player's goal, where the characters stand about 20 pixels tall.
// This poses the main camera's view instead (Camera::set_view) so that the whole pitch, both goals
// included, fills the screen between the top bar and the HUD at the bottom, as big as it fits:
//   - on a portrait screen from behind the player's goal, lower and with a narrower lens, so the figures
//     stand up and the far half is not squeezed;
//   - on a landscape screen (wider than tall) from the side, the player's goal on the left, so the
//     pitch's length runs across the width, and below the button in the top corner too (on a portrait
//     screen it stands over the stands beside the pitch; in landscape it would sit on the far side).
// A finger's ray follows the view, so a drag to the right of the screen moves the character to the
// right as the player sees it.
//
// While the win camera glides to the player's character, the view blends into the scene camera's pose
// by the share of the way it has come, and back as it returns.
//
// It writes only the camera's view, which headless runs do not take: keep it on a presentation object.

#include "platform/core/Component.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/ui/CanvasScaler.hpp"

#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}

class PitchView : public engine::Component {
public:
    static constexpr std::string_view type_name = "PitchView";

    engine::GameObject* topBar = nullptr;
    engine::GameObject* cornerButton = nullptr;
    float bottomMargin = 180.0f;
    float sideMargin = 8.0f;
    float portraitTilt = 50.0f;
    float landscapeTilt = 60.0f;
    float fieldOfView = 25.0f;

    // The fitted view for the scene as it stands on a screen of `screen` pixels (before any blend into
    // the win camera), or nullopt when the scene has no pitch to frame.
    std::optional<engine::CameraView> fitted(glm::vec2 screen) const;
    // The rectangle of the screen the pitch is fitted into.
    engine::Rect frame(glm::vec2 screen) const;

    void reflect(engine::Reflector& r) override;

protected:
    void late_update() override;

private:
    // How far the scene camera has come on its glide to the win anchor: 0 at rest, 1 there.
    float glide_share(const engine::Camera& camera) const;
    // The scene camera's own pose, its lens spread over the whole screen's height.
    engine::CameraView scene_view(const engine::Camera& camera, glm::vec2 screen) const;

    glm::vec2 m_screen{0.0f};
    engine::Rect m_frame;
    std::optional<engine::CameraView> m_fitted;
};
