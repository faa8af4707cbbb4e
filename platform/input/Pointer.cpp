/*
 * Turns press, move and release calls into a position, a held state and one-frame edges. The input
 * phase clears the edges before polling the source, which calls back into these methods. An
 * observer hears each event before the state changes.
 */
#include "platform/input/Pointer.hpp"

namespace engine {

void Pointer::press(glm::vec2 at, Device device) {
    if (m_observer)
        m_observer({Event::Kind::Press, at, {}, device}, m_polling);
    m_position = at;
    m_device = device;
    // A repeated press while held updates position and device but raises no new edge.
    if (!m_held)
        m_pressed = true;
    m_held = true;
}

void Pointer::move(glm::vec2 at) {
    if (m_observer)
        m_observer({Event::Kind::Move, at, {}}, m_polling);
    m_position = at;
}

void Pointer::release(glm::vec2 at) {
    if (m_observer)
        m_observer({Event::Kind::Release, at, {}}, m_polling);
    m_position = at;
    if (m_held)
        m_released = true;
    m_held = false;
}

void Pointer::input_phase() {
    m_pressed = false;
    m_released = false;
    if (!m_source)
        return;
    // Lets the observer tell events raised inside poll from those arriving between frames.
    m_polling = true;
    m_source->poll(world(), *this);
    m_polling = false;
}

void Pointer::note_click(const std::string& path) {
    if (m_observer)
        m_observer({Event::Kind::Click, m_position, path}, m_polling);
}

} // namespace engine
