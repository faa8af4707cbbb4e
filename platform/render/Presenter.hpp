#pragma once
// The window's side of a running world: SDL events in (quit, resizes, mouse and touch, the few keys the
// app gives meaning to), frames out.
// render() draws the world and then its UI, and presents; it reads the world and consumes only animator
// triggers. Pictures of the frame are kept only when asked for, since reading pixels back costs time.
//
//   Presenter presenter = *Presenter::create(window, options, error);
//   while (!world.quit_requested()) { presenter.pump_events(world); world.tick(dt); presenter.render(world,
//   dt); }

#include "platform/graphics/LookTable.hpp"
#include "platform/render/AnimationPlayer.hpp"
#include "platform/render/DeviceInput.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/ScreenKick.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WorldRenderer.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Keys the app acts on; others are ignored.
enum class Key { Escape, Space, Enter, P, F11, Left, Right, N, Digit1, Digit2, Digit3, Digit4 };

struct PresenterOptions {
    std::string font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    CanvasScaler scaler;
    LookTable looks;          // the game's names for what the presentation animates and draws
    bool keep_frames = false; // keep a copy of each frame for screenshot()
};

class Presenter {
public:
    // Builds shaders, meshes and the font atlas in the window's context; null with a one-line `error`.
    static std::unique_ptr<Presenter> create(Window& window, const PresenterOptions& options,
                                             std::string& error);

    // The same making in pieces, none long, for a caller that gives the browser its frames back between
    // them (a page's start): the font's glyphs a few at a time, then the world's drawing, then the UI's.
    class Build {
    public:
        Build(Window& window, const PresenterOptions& options);
        // Does the next piece, the font's for about `seconds`; false with a one-line `error` when it fails.
        bool step(double seconds, std::string& error);
        bool done() const { return m_stage == Stage::Done; }
        // The presenter, once done.
        std::unique_ptr<Presenter> take() { return std::move(m_presenter); }

    private:
        enum class Stage { OpenFont, BakeFont, WorldDrawing, UiDrawing, Done };
        std::unique_ptr<Presenter> m_presenter;
        std::unique_ptr<Font::Bake> m_font;
        Stage m_stage = Stage::OpenFont;
    };

    // Applies pending window events: a close or Ctrl+C requests the world's quit; a resize becomes the
    // world's screen size; pointer events go to the device input; presses of the keys above (not their
    // repeats) are kept for pressed_keys().
    void pump_events(World& world);
    // The keys pressed in the last pump_events, in order.
    const std::vector<Key>& pressed_keys() const { return m_keys; }
    // Draws one frame of `world` and presents it. `real_seconds` is the frame's real duration.
    void render(World& world, float real_seconds);

    // Makes the device's mouse and finger the world's pointer.
    void use_device_pointer(World& world);
    // For a world whose pointer is not the device's (a replay): the mouse and finger events since the last
    // call, for the app's own controls.
    std::vector<DeviceInput::Event> take_device_events() { return m_input.take_pending(); }

    // Something the app draws over the world and its UI each frame, in drawable pixels (origin bottom-left),
    // with a painter of its own. False with a one-line `error` when the painter cannot be built.
    using Overlay = std::function<void(UiPainter& painter, glm::ivec2 screen)>;
    bool set_overlay(Overlay overlay, std::string& error);

    // The last frame presented; empty unless frames are kept.
    const Screenshot& last_frame() const { return m_last_frame; }

private:
    Presenter(Window& window, const PresenterOptions& options)
        : m_window(window), m_options(options), m_animations(m_options.looks) {}

    Window& m_window;
    PresenterOptions m_options;
    std::unique_ptr<Font> m_font;
    WorldRenderer m_world_renderer;
    UiRenderer m_ui_renderer;
    AnimationPlayer m_animations;
    ScreenKick m_kick;
    DeviceInput m_input;
    Overlay m_overlay;
    std::unique_ptr<UiPainter> m_overlay_painter;
    Screenshot m_last_frame;
    std::vector<Key> m_keys;
};

} // namespace engine
