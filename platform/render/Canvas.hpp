#pragma once
// A flat drawing surface in a window, for tools that show data rather than play it (a level viewer):
// its own event pump (close, Esc and Ctrl+C quit; the mouse is tracked without a press, for hovering),
// a cleared frame, the UI painter's boxes, rings, glows and text in drawable pixels (origin bottom-left),
// dotted lines, and a picture of the last frame.
//
//   auto canvas = Canvas::open(window, error);
//   while (!canvas->pump().quit) { canvas->begin(background); draw(canvas->painter()); canvas->finish(); }

#include "platform/render/Font.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/UiPainter.hpp"
#include "platform/render/Window.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine {

class Canvas {
public:
    struct Input {
        bool quit = false;
        bool mouse_inside = false;
        glm::vec2 mouse{0.0f}; // drawable pixels, origin bottom-left
        bool clicked = false;  // a mouse button went down since the last pump, at `mouse`
        char key = 0;          // the last letter or digit key pressed since the last pump (lower case), or 0
    };

    // Loads the font and builds the painter in the window's context; null with a one-line `error`.
    static std::unique_ptr<Canvas> open(Window& window, std::string& error,
                                        const std::string& font_path = default_font_path);

    static constexpr const char* default_font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Applies the window events since the last call.
    const Input& pump();
    // The state the last pump left.
    const Input& pump_state() const { return m_input; }
    glm::ivec2 size() const { return m_window.drawable_size(); }

    // Clears the frame to `background` and starts a batch.
    void begin(const glm::vec4& background);
    UiPainter& painter() { return m_painter; }
    // A dotted line of square dots `dot` pixels wide, `gap` pixels apart.
    void dotted_line(glm::vec2 from, glm::vec2 to, float dot, float gap, const glm::vec4& color);
    // Draws the batch, keeps a picture of it when asked, and presents it.
    void finish(bool keep_picture = false);

    const Screenshot& last_picture() const { return m_picture; }

    // Waits out what is left of a frame of 1/`fps` s since the last call, so a tool redraws at a calm
    // rate where vsync does not hold it (a virtual display).
    void pace(int fps);

private:
    Canvas(Window& window, std::unique_ptr<Font> font) : m_window(window), m_font(std::move(font)) {}

    Window& m_window;
    std::unique_ptr<Font> m_font;
    UiPainter m_painter;
    Input m_input;
    Screenshot m_picture;
    std::uint64_t m_last_frame = 0; // performance counter at the last pace()
};

} // namespace engine
