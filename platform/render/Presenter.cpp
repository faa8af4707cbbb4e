/*
 * Builds the drawing side of a window in stages, then serves it frame by frame. Build goes from
 * font to world renderer to UI renderer, and create() runs those stages to the end in one call.
 * After that, pump_events() turns SDL events into quit requests, screen sizes, key presses and
 * pointer input, and render() draws world, UI and overlay in that order before swapping. Both
 * renderers read the same animation state, advanced once a frame.
 */
#include "platform/render/Presenter.hpp"

#include "platform/core/World.hpp"
#include "platform/render/SdlLibrary.hpp"

#include <limits>
#include <optional>

namespace engine {

namespace {

std::optional<Key> key_of(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_p:
        return Key::P;
    case SDLK_F11:
        return Key::F11;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_n:
        return Key::N;
    case SDLK_1:
        return Key::Digit1;
    case SDLK_2:
        return Key::Digit2;
    case SDLK_3:
        return Key::Digit3;
    case SDLK_4:
        return Key::Digit4;
    default:
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<Presenter> Presenter::create(Window& window, const PresenterOptions& options,
                                             std::string& error) {
    Build build(window, options);
    // With no time limit the font bake need not be spread over calls; the loop still repeats
    // because each step runs at most one stage.
    while (!build.done())
        if (!build.step(std::numeric_limits<double>::infinity(), error))
            return nullptr;
    return build.take();
}

Presenter::Build::Build(Window& window, const PresenterOptions& options)
    : m_presenter(new Presenter(window, options)) {}

// Returns false only on failure; unfinished work returns true. The stage moves on even when its
// work fails, so a caller must stop at the first false: after a failed OpenFont, the next step
// would use a null bake.
bool Presenter::Build::step(double seconds, std::string& error) {
    Presenter& presenter = *m_presenter;
    const bool gles = presenter.m_window.is_gles();
    switch (m_stage) {
    case Stage::OpenFont:
        m_font = Font::Bake::start(presenter.m_options.font_path, error);
        m_stage = Stage::BakeFont;
        return m_font != nullptr;
    case Stage::BakeFont:
        // Out of time: the stage stays at BakeFont, so the next call carries on with the same
        // bake.
        if (!m_font->step(seconds))
            return true;
        presenter.m_font = m_font->finish(error);
        m_font.reset();
        m_stage = Stage::WorldDrawing;
        return presenter.m_font != nullptr;
    case Stage::WorldDrawing:
        m_stage = Stage::UiDrawing;
        return presenter.m_world_renderer.init(gles, error);
    case Stage::UiDrawing:
        // Needs the finished font, hence its place after BakeFont.
        if (!presenter.m_ui_renderer.init(*presenter.m_font, gles, error))
            return false;
        presenter.m_ui_renderer.set_scaler(presenter.m_options.scaler);
        presenter.m_input.set_scaler(presenter.m_options.scaler);
        presenter.m_keys.reserve(16);
        m_stage = Stage::Done;
        return true;
    case Stage::Done:
        return true;
    }
    return true;
}

void Presenter::use_device_pointer(World& world) {
    world.system<Pointer>().set_source(&m_input);
}

bool Presenter::set_overlay(Overlay overlay, std::string& error) {
    // The painter is made once and kept for later overlays. If its init fails, m_overlay is left
    // untouched, so render() never meets an overlay without a painter.
    if (!m_overlay_painter) {
        auto painter = std::make_unique<UiPainter>();
        if (!painter->init(*m_font, m_window.is_gles(), error))
            return false;
        m_overlay_painter = std::move(painter);
    }
    m_overlay = std::move(overlay);
    return true;
}

void Presenter::pump_events(World& world) {
    world.set_screen_size(m_window.drawable_size());
    // Holds the presses of the latest pump only.
    m_keys.clear();
    SDL_Event event;
    while (sdl().PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            world.request_quit();
            continue;
        }
        if (event.type == SDL_KEYDOWN) {
            // Holding a key down adds one entry, since SDL's repeats are dropped, as are keys
            // without a mapping.
            if (const std::optional<Key> key = key_of(event.key.keysym.sym); key && event.key.repeat == 0)
                m_keys.push_back(*key);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            world.set_screen_size(m_window.drawable_size());
            continue;
        }
        m_input.handle(event, m_window.point_size(), m_window.drawable_size());
    }
}

void Presenter::render(World& world, float real_seconds) {
    // Made at the first frame, after the scene has made its systems, so it notes poses after physics.
    const PoseHistory* poses = world.find_system<PoseHistory>();
    if (!poses)
        poses = &world.system<PoseHistory>();
    const glm::ivec2 size = m_window.drawable_size();
    m_animations.advance(world);
    m_kick.watch(world, m_options.looks);
    m_kick.advance(real_seconds);
    m_world_renderer.draw(world, size, poses, m_animations, &m_kick);
    m_ui_renderer.draw(world, size, m_animations, m_input.pressed_button(), real_seconds);
    if (m_overlay) {
        m_overlay_painter->begin(size);
        m_overlay(*m_overlay_painter, size);
        m_overlay_painter->end();
    }
    // Must come before the swap, after which the back buffer's contents are undefined.
    if (m_options.keep_frames)
        m_last_frame = Screenshot::read_framebuffer(size);
    m_window.swap();
}

} // namespace engine
