#pragma once
// The device's pointer: the mouse's left button and the first finger on a touch screen, in whole
// drawable pixels with the origin at the bottom-left. SDL events are handed in as they arrive and applied in
// the world's input phase, in order. A press that lands on a UI button belongs to that button: the pitch
// never sees it, and releasing over the same button clicks it (as a tap does).

#include "platform/core/Ref.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

class DeviceInput : public InputSource {
public:
    // Takes mouse and touch events; returns true when the event was one.
    bool handle(const SDL_Event& event, glm::ivec2 point_size, glm::ivec2 drawable_size);
    void poll(World& world, Pointer& pointer) override;

    void set_scaler(const CanvasScaler& scaler) { m_scaler = scaler; }
    // The button under a press still held, drawn pushed in; null otherwise.
    const Button* pressed_button() const { return m_captured.get(); }

    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        glm::vec2 at;                                    // drawable pixels, origin bottom-left
        Pointer::Device device = Pointer::Device::Mouse; // Down: what pressed
    };
    // Queues an event as if the device had sent it (how the tests press and drag).
    void push(Event event) { m_pending.push_back(event); }
    // The events queued and not yet polled, taken out of the queue: for an app that reads the device
    // itself while something else is the world's pointer.
    std::vector<Event> take_pending() { return std::exchange(m_pending, {}); }

private:
    void apply(World& world, Pointer& pointer, const Event& event);

    std::vector<Event> m_pending;
    Ref<Button> m_captured; // the button the current press landed on
    CanvasScaler m_scaler;
    bool m_finger_down = false;
    std::int64_t m_finger = 0; // SDL finger id of the primary finger
    bool m_mouse_down = false;
};

} // namespace engine
