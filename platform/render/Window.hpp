#pragma once
// The game's window: an SDL2 window with an OpenGL context (3.3 core on desktop, ES 3.0 on phones),
// resizable and high-DPI aware, presenting with vsync. One per process; SDL's video layer lives as long
// as the window does.

#include "platform/core/ReferenceScreen.hpp"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Rebound Duel";
    glm::ivec2 size =
        reference_screen; // in screen points; the drawable may hold more pixels on high-DPI screens
    bool vsync = true;
    bool visible = true;
    bool fullscreen = false; // the desktop's resolution, without borders
};

class Window {
public:
    // Opens the window and makes its GL context current. Returns null and fills `error` with one line
    // ("no display: ...") when there is no display or no suitable GL.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Pixels the GL draws into; this is the screen the camera projects to.
    glm::ivec2 drawable_size() const;
    // Window size in the points SDL reports mouse and touch positions in.
    glm::ivec2 point_size() const;
    // Switches between full screen (at the desktop's resolution) and the window; false when refused.
    bool set_fullscreen(bool fullscreen);
    bool fullscreen() const { return m_fullscreen; }
    // Presents the frame drawn since the last swap.
    void swap();

    // Seconds on a steady clock from an arbitrary start: frame times are differences of two readings.
    double seconds() const;
    // Gives the processor away for about `seconds` (whole milliseconds; nothing below one).
    void sleep(double seconds) const;

    // "OpenGL ES 3.0" or "OpenGL 3.3": the shading-language dialect shaders must be written in.
    bool is_gles() const { return m_gles; }

private:
    Window(SDL_Window* window, void* context, bool gles)
        : m_window(window), m_context(context), m_gles(gles) {}

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr; // SDL_GLContext
    bool m_gles = false;
    bool m_fullscreen = false;
};

} // namespace engine
