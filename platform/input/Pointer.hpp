#pragma once
// The primary pointer (mouse button or first finger): whether it went down, is down or went up this
// frame, where it is in screen pixels (origin bottom-left), and whether a finger on a touch screen made
// the press. An input source (the device, a script, the autoplay bot) feeds it in the input phase of each
// frame.

#include "platform/core/System.hpp"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace engine {

class Pointer;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame in the input phase; reports this frame's events through press/move/release.
    virtual void poll(World& world, Pointer& pointer) = 0;
};

class Pointer : public System {
public:
    // What pressed: a mouse button (as scripts and the bot press too), or a finger on a touch screen,
    // whose hand covers what lies under the press.
    enum class Device { Mouse, Finger };

    // What reached the game from a finger, a script or the bot: a press, a move, a release, or a click
    // a button took (`target` its object's path). A recording sees each as it happens.
    struct Event {
        enum class Kind { Press, Move, Release, Click };
        Kind kind = Kind::Move;
        glm::vec2 at{0.0f};
        std::string target;
        Device device = Device::Mouse; // Press
    };
    // Called with each event and whether it came in the input phase (else between two frames: a key).
    using Observer = std::function<void(const Event&, bool in_input_phase)>;

    explicit Pointer(World& world) : System(world) {}

    bool pressed() const { return m_pressed; }   // went down this frame
    bool held() const { return m_held; }         // down now (also on the frame it went down)
    bool released() const { return m_released; } // went up this frame
    glm::vec2 position() const { return m_position; }
    // What made the press held now, or the last one.
    Device device() const { return m_device; }

    // Events of this frame, in the order they happened. A press and a release in one frame leave both
    // `pressed` and `released` set and `held` clear, as a quick tap does.
    void press(glm::vec2 at, Device device = Device::Mouse);
    void move(glm::vec2 at);
    void release(glm::vec2 at);
    // A button at `path` took a click (Button reports its own).
    void note_click(const std::string& path);

    void set_observer(Observer observer) { m_observer = std::move(observer); }

    // Not owned; the source must outlive the world or be cleared first.
    void set_source(InputSource* source) { m_source = source; }
    InputSource* source() const { return m_source; }

    void input_phase() override;

private:
    InputSource* m_source = nullptr;
    bool m_pressed = false;
    bool m_held = false;
    bool m_released = false;
    glm::vec2 m_position{0.0f};
    Device m_device = Device::Mouse;
    Observer m_observer;
    bool m_polling = false;
};

} // namespace engine
