#pragma once
// A finger the test moves between frames: each frame it does what the test asked for last, at the screen
// point where the main camera sees a point of the world (a ground point, or a point on a character). It
// presses as a finger on a touch screen does, or as a mouse when asked.

#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/physics/Physics.hpp"

namespace test {

class ScreenFinger final : public engine::InputSource {
public:
    enum class Act { Rest, Down, Move, Up };

    explicit ScreenFinger(engine::Pointer::Device device = engine::Pointer::Device::Finger)
        : m_device(device) {}

    void next(Act act, glm::vec3 seen) {
        m_act = act;
        m_seen = seen;
    }

    void poll(engine::World& world, engine::Pointer& pointer) override {
        const engine::Camera* camera = engine::Camera::main(world);
        if (!camera || m_act == Act::Rest)
            return;
        const glm::vec3 screen = camera->world_to_screen(m_seen);
        const glm::vec2 at{screen.x, screen.y};
        if (m_act == Act::Down)
            pointer.press(at, m_device);
        else if (m_act == Act::Move)
            pointer.move(at);
        else
            pointer.release(at);
        m_act = Act::Rest;
    }

private:
    engine::Pointer::Device m_device;
    Act m_act = Act::Rest;
    glm::vec3 m_seen{0.0f};
};

// Where the pointer ray through the screen point of `seen` meets the level, as the character's control
// casts it: unlimited length, the default layers.
inline glm::vec3 ray_hit_of(engine::World& world, glm::vec3 seen) {
    const engine::Camera* camera = engine::Camera::main(world);
    const glm::vec3 screen = camera->world_to_screen(seen);
    const engine::Ray ray = camera->screen_point_to_ray({screen.x, screen.y});
    const auto hit = world.system<engine::Physics>().raycast(ray.origin, ray.direction);
    return hit ? hit->point : glm::vec3(0.0f);
}

} // namespace test
