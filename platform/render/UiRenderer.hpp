#pragma once
// Draws the UI over the world: every active object with a RectTransform, by its layer (the drawOrder sums
// of RectTransform::layer) and within a layer in tree order (a child over its parent, later roots over
// earlier ones): panels, images (sprites, fills), text labels and buttons, laid
// out at the reference resolution and scaled to the screen.
//
// Looks a designer gets without asking: panels that float (not full-screen overlays) have rounded
// corners and a soft shadow, buttons a raised lip and a press-down, labels a dark outline, and a panel
// that appears pops in over a fifth of a second of real time. Which button a tap lands on is
// Button::at's business; the drawing order here is the same order it uses.

#include "platform/render/AnimationPlayer.hpp"
#include "platform/render/UiPainter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class World;

class UiRenderer {
public:
    static constexpr float pop_seconds = 0.22f;

    bool init(const Font& font, bool gles, std::string& error);
    void set_scaler(const CanvasScaler& scaler) { m_scaler = scaler; }

    // `pressed` is the button held down by the pointer, drawn pushed in; `real_seconds` the frame's real
    // duration, for the pop-in of panels.
    void draw(World& world, glm::ivec2 screen, const AnimationPlayer& animations, const Button* pressed,
              float real_seconds);

private:
    struct Context {
        const AnimationPlayer* animations = nullptr;
        const Button* pressed = nullptr;
        float scale = 1.0f; // pixels per reference unit
        glm::vec2 screen{1.0f};
        Rect canvas;            // pixels
        bool hide_text = false; // a countdown covers the banner's labels
        bool parent_fresh = false;
        int layer = 0; // the drawOrder sum down to here
    };
    void draw_tree(const GameObject& object, Context context);
    void draw_element(const GameObject& object, const Rect& rect, const Context& context);
    void draw_panel(const Panel& panel, const Rect& rect, const Context& context);
    void draw_image(const Image& image, const Rect& rect, const Context& context);
    void draw_text(const Text& text, const Rect& rect, const Context& context);
    void draw_sprite(const std::string& sprite, const Rect& rect, const glm::vec4& color, const Image* fill,
                     const Context& context);
    void draw_countdown(const GameObject& banner, const Rect& rect, const UiMotion& motion,
                        const Context& context);
    // How far into its pop-in an element is, 0..1; 1 for one shown since before the last frame.
    float pop_progress(const GameObject& object);

    UiPainter m_painter;
    CanvasScaler m_scaler;
    struct Shown {
        float age = 0.0f; // real seconds since it appeared
        std::int64_t frame = 0;
    };
    std::unordered_map<std::uint64_t, Shown> m_shown; // by object creation number
    std::int64_t m_frame = 0;
    float m_real_seconds = 0.0f;
};

} // namespace engine
