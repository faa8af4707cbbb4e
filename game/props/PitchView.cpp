/*
 * Fits a view of the pitch to the screen and hands it to the main camera every frame. The fit
 * combines points taken from the tagged goals with the screen rectangle left free by the bars and
 * margins, and late_update keeps it until that rectangle or the screen size changes. While
 * CameraControl has the scene camera away from its start position, the kept fit is blended with
 * the camera's own pose. The camera's transform is only read here, so the blend never feeds back
 * into the glide.
 */
#include "game/props/PitchView.hpp"

#include "game/characters/PlayerController.hpp"
#include "game/common/Pitch.hpp"
#include "game/match/GameManager.hpp"
#include "game/props/CameraControl.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/ViewFit.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenLayout.hpp"

#include <vector>

namespace {

// Degrees the landscape view turns from the scene camera's heading (+z): it looks along -x, so +z, the
// opponent's end, is to the right of the screen.
constexpr float side_heading = -90.0f;

// The pitch's corners and each goal's top edge: what must stay in view.
std::vector<glm::vec3> pitch_points(const engine::World& world) {
    float half_length = pitch::half_length;
    std::vector<glm::vec3> points;
    for (const std::string_view tag : {"PlayerGoal", "EnemyGoal"}) {
        const engine::GameObject* goal = world.find_with_tag(tag);
        if (!goal)
            continue;
        const glm::vec3 at = goal->transform().position();
        const glm::vec3 half = goal->transform().lossy_scale() * 0.5f;
        // The face of the goal farthest from the centre: half the depth is added away from z = 0,
        // so a goal at z = -30 with half depth 1 gives -31, and one at 30 gives 31.
        const float outer = at.z + std::copysign(half.z, at.z);
        half_length = std::max(half_length, std::abs(outer));
        for (const float side : {-1.0f, 1.0f})
            points.push_back({at.x + side * half.x, at.y + half.y, outer});
    }
    // The floor corners below come from constants, so without this exit a scene with no goals
    // would still yield points to frame.
    if (points.empty())
        return points;
    for (const float x : {-pitch::half_width, pitch::half_width})
        for (const float z : {-half_length, half_length})
            points.push_back({x, 0.0f, z});
    return points;
}

} // namespace

void PitchView::reflect(engine::Reflector& r) {
    r.field("topBar", topBar, "the pitch stays below it");
    r.field("cornerButton", cornerButton, "on a landscape screen the pitch stays below it too");
    r.field("bottomMargin", bottomMargin, "reference units kept clear at the bottom of the screen");
    r.field("sideMargin", sideMargin, "reference units kept clear at each side");
    r.field("portraitTilt", portraitTilt,
            "degrees the view looks down on a portrait screen, from behind the player's goal");
    r.field("landscapeTilt", landscapeTilt, "degrees it looks down on a landscape screen, from the side");
    r.field("fieldOfView", fieldOfView, "degrees across the screen's height");
}

engine::Rect PitchView::frame(glm::vec2 screen) const {
    const engine::ScreenLayout* layout = world().find_system<engine::ScreenLayout>();
    const engine::CanvasScaler scaler = layout ? layout->scaler : engine::CanvasScaler{};
    const engine::Rect safe = scaler.safe_rect(screen);
    const float scale = scaler.scale(screen);
    // Screen y grows upward, so the free area's top is the lowest bottom edge: a safe top of 1900
    // with a bar reaching down to 1800 leaves 1800.
    float top = safe.max().y;
    for (const engine::GameObject* above : {topBar, screen.x > screen.y ? cornerButton : nullptr})
        if (const engine::RectTransform* rect =
                above ? above->get_component<engine::RectTransform>() : nullptr)
            top = std::min(top, rect->screen_rect(screen, scaler).min.y);
    const glm::vec2 low{safe.min.x + sideMargin * scale, safe.min.y + bottomMargin * scale};
    const glm::vec2 high{safe.max().x - sideMargin * scale, top};
    // Margins larger than a tiny screen would make the size negative; it stops at zero instead.
    return engine::Rect{low, glm::max(high - low, glm::vec2(0.0f))};
}

std::optional<engine::CameraView> PitchView::fitted(glm::vec2 screen) const {
    const std::vector<glm::vec3> points = pitch_points(world());
    const bool landscape = screen.x > screen.y;
    const glm::quat look = landscape ? engine::from_euler({landscapeTilt, side_heading, 0.0f})
                                     : engine::from_euler({portraitTilt, 0.0f, 0.0f});
    return engine::fit_view(screen, frame(screen), look, fieldOfView, points);
}

float PitchView::glide_share(const engine::Camera& camera) const {
    const CameraControl* control = camera.game_object().get_component<CameraControl>();
    if (!control)
        return 0.0f;
    const float come = glm::distance(camera.transform().position(), control->startPos);
    // At rest the share is 0, and leaving here also keeps a zero distance out of the comparison
    // below.
    if (come <= 0.0f)
        return 0.0f;
    const GameManager* match = GameManager::instance.get();
    const engine::GameObject* anchor =
        match && match->player && match->player->cameraPos ? match->player->cameraPos : nullptr;
    const float way = anchor ? glm::distance(anchor->transform().position(), control->startPos) : 0.0f;
    // With 3 units come of a way of 12 the share is 0.25. At or beyond the full way it is 1, as it
    // is with no anchor, where the way counts as 0: the scene camera's pose then shows unblended.
    return way > come ? come / way : 1.0f;
}

engine::CameraView PitchView::scene_view(const engine::Camera& camera, glm::vec2 screen) const {
    const engine::ScreenLayout* layout = world().find_system<engine::ScreenLayout>();
    const engine::CanvasScaler scaler = layout ? layout->scaler : engine::CanvasScaler{};
    // The scene camera's field of view spans the reference view; spread over the whole screen it is
    // wider where the screen is taller than that view.
    const float spread = screen.y / std::max(scaler.reference_view(screen).size.y, 1.0f);
    // Height grows with the tangent of the half angle, not with the angle: 60 degrees at a spread
    // of 2 becomes about 98, not 120.
    const float half = std::atan(std::tan(glm::radians(camera.field_of_view) * 0.5f) * spread);
    return engine::CameraView{camera.transform().position(), camera.transform().rotation(),
                              glm::degrees(half) * 2.0f};
}

void PitchView::late_update() {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera)
        return;
    const glm::vec2 screen = glm::max(glm::vec2(world().screen_size()), glm::vec2(1.0f));
    const engine::Rect now = frame(screen);
    // Margins and bars take effect through the rectangle. An empty fit is tried again each frame,
    // so goals that appear later are still picked up.
    if (screen != m_screen || now.min != m_frame.min || now.size != m_frame.size || !m_fitted) {
        m_screen = screen;
        m_frame = now;
        m_fitted = fitted(screen);
    }
    if (!m_fitted) {
        camera->clear_view();
        return;
    }
    const float share = glide_share(*camera);
    if (share <= 0.0f) {
        camera->set_view(*m_fitted);
        return;
    }
    // Read anew each frame, unlike the fit, because the scene camera moves during the glide.
    const engine::CameraView scene = scene_view(*camera, screen);
    camera->set_view(engine::CameraView{engine::lerp(m_fitted->position, scene.position, share),
                                        engine::nlerp(m_fitted->rotation, scene.rotation, share),
                                        engine::lerp(m_fitted->field_of_view, scene.field_of_view, share)});
}
