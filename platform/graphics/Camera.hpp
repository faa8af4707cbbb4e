#pragma once
// A perspective camera posed by its object's transform: it looks along the transform's forward (+z) with
// its up (+y) up the screen and its right (+x) to the right of the screen.
//
// Screen positions are pixels of World::screen_size() with the origin at the bottom-left corner. Scale
// on the camera's object is ignored.
//
// The field of view is the designer's view on the reference screen (the world's ScreenLayout). On any
// other screen the camera shows at least that view, at the same place relative to the UI: the reference
// view's rectangle, fitted into the safe area as the UI canvas is, sees exactly the designer's view, and
// the rest of the screen (the sides of a landscape screen, the top and bottom of a tall phone) sees more
// of the world around it. So a pitch the designer frames on the reference screen stays whole on every
// screen.
//
// A view (set_view) replaces that while it is set, where the world allows fitted views: the
// presentation poses the camera for the screen's shape (closer on a phone, from the side on a landscape
// screen) without touching the object the scene holds. Rays, projections and matrices all follow the
// view, so what is drawn and where a finger lands agree.

#include "platform/core/Component.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <optional>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 point_at(float distance) const { return origin + direction * distance; }
};

// Where a camera looks from, with its vertical field of view across the whole screen (degrees).
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float field_of_view = 60.0f;
};

class Camera : public Component {
public:
    static constexpr std::string_view type_name = "Camera";
    static constexpr std::string_view main_tag = "MainCamera";

    float field_of_view = 60.0f;
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    Color background_color{0.18f, 0.2f, 0.25f, 1.0f};

    // The camera the game looks through: the first active, enabled camera tagged "MainCamera" in creation
    // order, else the first active, enabled camera; null when there is none. Allocation-free.
    static Camera* main(World& world);

    // A view in place of the transform and the designer's field of view; kept only while the world takes
    // fitted views. Not part of the camera's state: it is the presentation's, never the scene's.
    void set_view(const CameraView& view) { m_view = view; }
    void clear_view() { m_view.reset(); }
    // The view looked through now, if any.
    const CameraView* view() const;
    // Where the camera looks from now: the view's place, else the transform's.
    glm::vec3 eye() const;

    // The ray from the near plane through a pixel, in world space.
    Ray screen_point_to_ray(glm::vec2 pixels) const;
    // x, y: the pixel a world point projects to; z: its depth in world units along the camera's forward
    // (negative behind the camera, where x and y mean nothing).
    glm::vec3 world_to_screen(const glm::vec3& world_point) const;

    // For the presentation: world to GL eye space (looking down -z). It mirrors z, so triangles wound
    // counter-clockwise in world space appear clockwise on screen.
    glm::mat4 view_matrix() const;
    // For a viewport of `pixels` (the world's screen, drawn at another size for a picture).
    glm::mat4 projection_matrix(glm::vec2 pixels) const;

    void reflect(Reflector& r) override;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    // How view directions land on a screen of `pixels`: a direction (x, y, 1) in camera space lands at
    // centre + (x, y) * pixels_per_unit.
    struct Lens {
        glm::vec2 centre{0.0f};
        float pixels_per_unit = 1.0f;
    };
    Lens lens(glm::vec2 pixels) const;
    glm::vec2 screen() const;
    glm::quat turn() const;

    std::optional<CameraView> m_view;
};

} // namespace engine
