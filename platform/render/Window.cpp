#include "platform/render/Window.hpp"

#include "platform/render/Gl.hpp"
#include "platform/render/SdlLibrary.hpp"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Desktop builds ask for 3.3 core; a phone or browser build (REBOUND_GLES) asks for ES 3.0, which the
// browser gives as WebGL 2. The shaders are the same apart from their version line.
#ifdef REBOUND_GLES
constexpr bool use_gles = true;
#else
constexpr bool use_gles = false;
#endif

// Where the desktop has no display server, SDL would fall back to drawing off-screen; a game nobody can
// see is a headless run, so that counts as no display. Decided from the environment alone, before SDL
// is loaded. SDL then probes only the display servers the environment names (name_video_drivers):
// probing Wayland where there is none prints noise of its own.
bool display_expected(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    (void)error;
    return true;
}

// Only the servers the environment names; the user's SDL_VIDEODRIVER still wins.
void name_video_drivers() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("SDL_VIDEODRIVER"))
        return;
    const bool x11 = std::getenv("DISPLAY") != nullptr;
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    sdl().SetHint(SDL_HINT_VIDEODRIVER, wayland ? (x11 ? "wayland,x11" : "wayland") : "x11");
#endif
}

bool is_offscreen(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void request_context_attributes() {
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                          use_gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, use_gles ? 0 : 3);
    sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (!display_expected(error))
        return nullptr;
    if (!SdlLibrary::load(error))
        return nullptr;
    // Ctrl+C reaches the game as SDL's quit event, so it ends as cleanly as closing the window.
    sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    name_video_drivers();
    if (sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + sdl().GetError();
        return nullptr;
    }
    if (is_offscreen(sdl().GetCurrentVideoDriver())) {
        error = "no display: only SDL's off-screen video driver is available";
        sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    request_context_attributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + sdl().GetError();
        sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = sdl().GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ") + (use_gles ? "ES 3.0" : "3.3") + " context: " + sdl().GetError();
        sdl().DestroyWindow(window);
        sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    if (!load_gl_functions(sdl().GL_GetProcAddress, error)) {
        sdl().GL_DeleteContext(context);
        sdl().DestroyWindow(window);
        sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise; no vsync is not an error. A page
    // always presents on the browser's animation frames: there is no interval to set.
    if (options.vsync && sdl().GL_SetSwapInterval(-1) != 0)
        sdl().GL_SetSwapInterval(1);
    if (!options.vsync)
        sdl().GL_SetSwapInterval(0);
#endif
    std::unique_ptr<Window> made(new Window(window, context, use_gles));
    made->m_fullscreen = options.fullscreen;
    return made;
}

Window::~Window() {
    sdl().GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    sdl().DestroyWindow(m_window);
    sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawable_size() const {
    glm::ivec2 size{0};
    sdl().GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::point_size() const {
    glm::ivec2 size{0};
    sdl().GetWindowSize(m_window, &size.x, &size.y);
    return size;
}

bool Window::set_fullscreen(bool fullscreen) {
    if (sdl().SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    m_fullscreen = fullscreen;
    return true;
}

void Window::swap() {
    sdl().GL_SwapWindow(m_window);
}

double Window::seconds() const {
    return static_cast<double>(sdl().GetPerformanceCounter()) /
           static_cast<double>(sdl().GetPerformanceFrequency());
}

void Window::sleep(double seconds) const {
    sdl().Delay(static_cast<Uint32>(seconds * 1000.0));
}

} // namespace engine
