/*
 * Turns the calls of an input source into per-frame press and release flags plus a held state that
 * lasts, clearing the flags just before each poll.
 */
#include "platform/input/Pointer.hpp"

namespace engine {

void Pointer::press(glm::vec2 at) {
    m_position = at;
    // A press while already held moves the position but does not count as going down again.
    if (!m_held)
        m_pressed = true;
    m_held = true;
}

void Pointer::move(glm::vec2 at) {
    m_position = at;
}

void Pointer::release(glm::vec2 at) {
    m_position = at;
    if (m_held)
        m_released = true;
    m_held = false;
}

void Pointer::input_phase() {
    m_pressed = false;
    m_released = false;
    if (m_source)
        m_source->poll(world(), *this);
}

} // namespace engine
