/*
 * Finds the camera the game looks through and converts between world points, screen pixels and GL
 * matrices. Enabling a camera puts it in its world's list and disabling takes it out, and main()
 * picks from that list. Rays, projected points and matrices are built from eye(), turn() and
 * lens(), which all ask view() first, so they switch together between the fitted view and the
 * transform.
 */
#include "platform/graphics/Camera.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/ScreenLayout.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {

namespace {

// The world's active, enabled cameras in creation order, kept by the cameras themselves as they are
// enabled and disabled, so finding the main camera never searches the scene nor allocates.
class CameraList : public System {
public:
    using System::System;

    void add(Camera& camera) {
        // Inserting in sorted place returns a re-enabled camera to its creation order instead of
        // the end.
        const auto at = std::upper_bound(m_cameras.begin(), m_cameras.end(), &camera, by_creation);
        m_cameras.insert(at, &camera);
    }
    void remove(Camera& camera) { std::erase(m_cameras, &camera); }

    Camera* main() const {
        for (Camera* camera : m_cameras)
            if (camera->game_object().compare_tag(Camera::main_tag))
                return camera;
        return m_cameras.empty() ? nullptr : m_cameras.front();
    }

private:
    static bool by_creation(const Camera* a, const Camera* b) { return a->creation() < b->creation(); }
    std::vector<Camera*> m_cameras;
};

} // namespace

Camera* Camera::main(World& world) {
    const CameraList* list = world.find_system<CameraList>();
    return list ? list->main() : nullptr;
}

void Camera::on_enable() {
    world().system<CameraList>().add(*this);
}

void Camera::on_disable() {
    world().system<CameraList>().remove(*this);
}

void Camera::reflect(Reflector& r) {
    r.field("fieldOfView", field_of_view, "vertical field of view, degrees, across the reference view");
    r.field("nearClip", near_clip, "nearest distance drawn, world units");
    r.field("farClip", far_clip, "farthest distance drawn, world units");
    r.field("backgroundColor", background_color, "colour behind everything");
}

glm::vec2 Camera::screen() const {
    // A zero-sized screen (a minimised window) still projects somewhere finite.
    return glm::max(glm::vec2(world().screen_size()), glm::vec2(1.0f));
}

const CameraView* Camera::view() const {
    // A stored view is kept but ignored while the world refuses fitted views.
    return m_view && world().fitted_views() ? &*m_view : nullptr;
}

glm::vec3 Camera::eye() const {
    const CameraView* v = view();
    return v ? v->position : transform().position();
}

glm::quat Camera::turn() const {
    const CameraView* v = view();
    return v ? v->rotation : transform().rotation();
}

Camera::Lens Camera::lens(glm::vec2 pixels) const {
    if (const CameraView* v = view()) {
        const float tan_half = std::tan(glm::radians(v->field_of_view) * 0.5f);
        // For 1000 pixels of height and 90 degrees, this is 500 / tan(45) = 500 pixels per unit.
        // The floor keeps a zero angle from dividing by zero.
        return Lens{pixels * 0.5f, pixels.y * 0.5f / std::max(tan_half, 1e-6f)};
    }
    const ScreenLayout* layout = world().find_system<ScreenLayout>();
    const Rect view = (layout ? layout->scaler : CanvasScaler{}).reference_view(pixels);
    const float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
    // The angle spans the reference rectangle's height, not the whole screen's, and the centre
    // follows that rectangle.
    return Lens{view.center(), view.size.y * 0.5f / std::max(tan_half, 1e-6f)};
}

Ray Camera::screen_point_to_ray(glm::vec2 pixels) const {
    const Lens l = lens(screen());
    // The point of the pixel on the plane one unit in front of the camera, in camera space.
    const glm::vec3 local((pixels - l.centre) / l.pixels_per_unit, 1.0f);
    const glm::quat rotation = turn();
    Ray ray;
    // Scaled before normalizing: local.z is 1, so the product lies exactly near_clip deep, even
    // for pixels off the centre.
    ray.origin = eye() + rotation * (local * near_clip);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

glm::vec3 Camera::world_to_screen(const glm::vec3& world_point) const {
    const glm::vec3 local = glm::inverse(turn()) * (world_point - eye());
    // Only the divisor is nudged off zero; the returned z stays the true depth.
    const float depth = local.z == 0.0f ? 1e-6f : local.z;
    const Lens l = lens(screen());
    const glm::vec2 pixels = l.centre + glm::vec2(local.x, local.y) / depth * l.pixels_per_unit;
    return {pixels, local.z};
}

glm::mat4 Camera::view_matrix() const {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), eye()) * glm::mat4_cast(turn());
    // The flip comes after the inverse pose, so it mirrors camera space and not the world's z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projection_matrix(glm::vec2 pixels) const {
    const glm::vec2 size = glm::max(pixels, glm::vec2(1.0f));
    const Lens l = lens(size);
    // The screen's edges as view directions, on the near plane.
    const glm::vec2 low = (glm::vec2(0.0f) - l.centre) / l.pixels_per_unit * near_clip;
    // With a centre of 400, 500 pixels per unit and a near clip of 0.3, a width of 800 spans -0.24
    // to 0.24. An off-middle centre gives an asymmetric frustum.
    const glm::vec2 high = (size - l.centre) / l.pixels_per_unit * near_clip;
    return glm::frustum(low.x, high.x, low.y, high.y, near_clip, far_clip);
}

} // namespace engine
