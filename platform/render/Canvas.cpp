/*
 * Runs the frame loop of a simple drawing window: events are folded into one input state, the
 * frame is cleared and a painter batch opened, shapes are added, and the batch is ended and
 * presented. Drawing belongs between begin() and finish(), since those open and close the
 * painter's batch. Mouse positions and shapes share the same drawable pixel space, so they can be
 * compared directly.
 */
#include "platform/render/Canvas.hpp"

#include "platform/render/Gl.hpp"
#include "platform/render/SdlLibrary.hpp"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

std::unique_ptr<Canvas> Canvas::open(Window& window, std::string& error, const std::string& font_path) {
    auto font = Font::load(font_path, error);
    if (!font)
        return nullptr;
    // The canvas owns the font but only refers to the window, so the window must outlive it.
    std::unique_ptr<Canvas> canvas(new Canvas(window, std::move(font)));
    if (!canvas->m_painter.init(*canvas->m_font, window.is_gles(), error))
        return nullptr;
    return canvas;
}

const Canvas::Input& Canvas::pump() {
    SDL_Event event;
    const glm::vec2 points = m_window.point_size();
    const glm::vec2 pixels = m_window.drawable_size();
    // Clicks and keys last for one pump, while quit stays set once raised and the mouse position
    // carries over until the next mouse event.
    m_input.clicked = false;
    m_input.key = 0;
    while (sdl().PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            m_input.quit = true;
            break;
        case SDL_KEYDOWN:
            // SDL's codes for letters and digits equal their lower-case ASCII values, so the cast
            // below gives the character itself.
            if (event.key.keysym.sym == SDLK_ESCAPE)
                m_input.quit = true;
            else if ((event.key.keysym.sym >= SDLK_a && event.key.keysym.sym <= SDLK_z) ||
                     (event.key.keysym.sym >= SDLK_0 && event.key.keysym.sym <= SDLK_9))
                m_input.key = static_cast<char>(event.key.keysym.sym);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // With a window of 800 by 600 points and 1600 by 1200 pixels, a press at (100, 50)
            // becomes (200, 1100).
            m_input.mouse = {event.button.x * pixels.x / std::max(points.x, 1.0f),
                             pixels.y - event.button.y * pixels.y / std::max(points.y, 1.0f)};
            m_input.clicked = true;
            break;
        case SDL_MOUSEMOTION:
            // Points, origin top-left, to drawable pixels, origin bottom-left.
            m_input.mouse = {event.motion.x * pixels.x / std::max(points.x, 1.0f),
                             pixels.y - event.motion.y * pixels.y / std::max(points.y, 1.0f)};
            m_input.mouse_inside = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE)
                m_input.mouse_inside = false;
            break;
        default:
            break;
        }
    }
    return m_input;
}

void Canvas::begin(const glm::vec4& background) {
    const glm::ivec2 pixels = size();
    glViewport(0, 0, pixels.x, pixels.y);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_painter.begin(pixels);
}

void Canvas::dotted_line(glm::vec2 from, glm::vec2 to, float dot, float gap, const glm::vec4& color) {
    const float length = glm::length(to - from);
    // A step of at least one pixel keeps the loop finite when dot and gap are both zero. A dot of
    // 4 and a gap of 6 on a line of 25 puts centres at 0, 10 and 20.
    const float step = std::max(dot + gap, 1.0f);
    // A line of no length gets a zero direction instead of a division by zero, and still draws one
    // dot.
    const glm::vec2 direction = length > 0.0f ? (to - from) / length : glm::vec2(0.0f);
    BoxStyle style;
    style.color = color;
    style.radius = dot / 2.0f;
    for (float at = 0.0f; at <= length; at += step) {
        const glm::vec2 centre = from + direction * at;
        m_painter.box({centre - glm::vec2(dot / 2.0f), glm::vec2(dot)}, style);
    }
}

void Canvas::pace(int fps) {
    const double ticks_per_second = static_cast<double>(sdl().GetPerformanceFrequency());
    const double spent = static_cast<double>(sdl().GetPerformanceCounter() - m_last_frame) / ticks_per_second;
    const double due = 1.0 / std::max(fps, 1);
    // The first call has no earlier frame to measure from and does not wait. At 60 fps with 10 ms
    // spent, about 6.67 ms remain, cut to a delay of 6.
    if (m_last_frame != 0 && spent < due)
        sdl().Delay(static_cast<Uint32>((due - spent) * 1000.0));
    // Read again after the delay, so the sleep is not counted as part of the next frame.
    m_last_frame = sdl().GetPerformanceCounter();
}

void Canvas::finish(bool keep_picture) {
    m_painter.end();
    // The picture is read before the swap, because the back buffer's contents are undefined
    // afterwards.
    if (keep_picture)
        m_picture = Screenshot::read_framebuffer(size());
    m_window.swap();
}

} // namespace engine
