#pragma once
// The main camera of a run as its last dump has it, to find where world points land on the run's
// picture: the camera object's pose and field of view, and the view the window fitted it to (the dump's
// "view"), which is what the picture was drawn through.

#include "platform/core/Math.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"

#include <nlohmann/json.hpp>

namespace test {

inline glm::vec3 dumped_vec3(const nlohmann::json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// A camera in `world` (whose screen size must be the picture's) posed as `dump` says.
inline engine::Camera& dumped_camera(engine::World& world, const nlohmann::json& dump) {
    engine::GameObject& eye = world.create_object("Camera");
    engine::Camera& camera = eye.add_component<engine::Camera>();
    for (const auto& o : dump["objects"])
        if (o["path"] == "Main Camera") {
            eye.transform().set_position(dumped_vec3(o["position"]));
            eye.transform().set_euler_angles(dumped_vec3(o["euler"]));
            camera.field_of_view = o["components"]["Camera"]["fieldOfView"].get<float>();
        }
    if (const auto view = dump.find("view"); view != dump.end()) {
        world.set_fitted_views(true);
        camera.set_view(engine::CameraView{dumped_vec3((*view)["position"]),
                                           engine::from_euler(dumped_vec3((*view)["euler"])),
                                           (*view)["fieldOfView"].get<float>()});
    }
    return camera;
}

} // namespace test
