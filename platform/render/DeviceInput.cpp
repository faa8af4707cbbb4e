#include "platform/render/DeviceInput.hpp"

#include "platform/core/World.hpp"

#include <SDL.h>
#include <glm/common.hpp>

namespace engine {

namespace {

// Positions are kept to whole drawable pixels: finer than a finger aims, and a replay then holds a move
// in a digit or two.
glm::vec2 whole(glm::vec2 at) {
    return glm::round(at);
}

// SDL gives mouse positions in window points, y down; the engine wants drawable pixels, y up.
glm::vec2 from_points(int x, int y, glm::ivec2 points, glm::ivec2 pixels) {
    const glm::vec2 scale = glm::vec2(pixels) / glm::max(glm::vec2(points), glm::vec2(1.0f));
    return whole(
        {static_cast<float>(x) * scale.x, static_cast<float>(pixels.y) - static_cast<float>(y) * scale.y});
}

// Finger positions come as 0..1 of the window, y down.
glm::vec2 from_fraction(float x, float y, glm::ivec2 pixels) {
    return whole({x * static_cast<float>(pixels.x), (1.0f - y) * static_cast<float>(pixels.y)});
}

} // namespace

bool DeviceInput::handle(const SDL_Event& event, glm::ivec2 point_size, glm::ivec2 drawable_size) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches also arrive as synthetic mouse events; the finger events below speak for them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return true;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down == m_mouse_down)
            return true;
        m_mouse_down = down;
        push({down ? Kind::Down : Kind::Up,
              from_points(event.button.x, event.button.y, point_size, drawable_size)});
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            push({Kind::Move, from_points(event.motion.x, event.motion.y, point_size, drawable_size)});
        return true;
    case SDL_FINGERDOWN:
        // Only the first finger steers; a second one is ignored until the first lifts.
        if (!m_finger_down) {
            m_finger_down = true;
            m_finger = event.tfinger.fingerId;
            push({Kind::Down, from_fraction(event.tfinger.x, event.tfinger.y, drawable_size),
                  Pointer::Device::Finger});
        }
        return true;
    case SDL_FINGERMOTION:
        if (m_finger_down && event.tfinger.fingerId == m_finger)
            push({Kind::Move, from_fraction(event.tfinger.x, event.tfinger.y, drawable_size)});
        return true;
    case SDL_FINGERUP:
        if (m_finger_down && event.tfinger.fingerId == m_finger) {
            m_finger_down = false;
            push({Kind::Up, from_fraction(event.tfinger.x, event.tfinger.y, drawable_size)});
        }
        return true;
    default:
        return false;
    }
}

void DeviceInput::poll(World& world, Pointer& pointer) {
    for (const Event& event : m_pending)
        apply(world, pointer, event);
    m_pending.clear();
}

void DeviceInput::apply(World& world, Pointer& pointer, const Event& event) {
    switch (event.kind) {
    case Kind::Down:
        if (Button* button = Button::at(world, event.at, m_scaler)) {
            m_captured = button;
            return;
        }
        m_captured = nullptr;
        pointer.press(event.at, event.device);
        return;
    case Kind::Move:
        if (!m_captured)
            pointer.move(event.at);
        return;
    case Kind::Up:
        if (m_captured) {
            // A tap that slid off the button is no click.
            Button* button = m_captured.get();
            m_captured = nullptr;
            if (Button::at(world, event.at, m_scaler) == button)
                button->click();
            return;
        }
        pointer.release(event.at);
        return;
    }
}

} // namespace engine
