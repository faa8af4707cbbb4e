/*
 * Walks the object tree once a frame and turns rectangles, motions and components into painter
 * calls. draw() fills a Context that is handed down by value, so what an object adds to it (its
 * layer, hidden labels, a panel still popping in) reaches its subtree and not its siblings.
 * Transforms follow the same shape on the painter's stack: draw_tree counts its pushes and pops
 * them after the children. The ages of panels live in m_shown between frames. init() has to come
 * before draw(), because text layout reads the font the painter was given.
 */
#include "platform/render/UiRenderer.hpp"

#include "platform/core/World.hpp"
#include "platform/render/SpriteLook.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

glm::vec4 darker(const glm::vec4& c, float amount) {
    return {glm::vec3(c) * (1.0f - amount), c.a};
}

// A cubic that overshoots its goal and settles back: 0 at t = 0, about 1.09 at t = 0.5, a peak
// near 1.10 around t = 0.58 and 1 at t = 1. The clamp holds it to that stretch, as the curve runs
// away on both sides.
float ease_out_back(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = t - 1.0f;
    return 1.0f + 2.7f * u * u * u + 1.7f * u * u;
}

TextAlign horizontal_of(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
        return TextAlign::Left;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return TextAlign::Right;
    default:
        return TextAlign::Center;
    }
}

// 1 top, 0.5 middle, 0 bottom.
float vertical_of(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
        return 1.0f;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        return 0.0f;
    default:
        return 0.5f;
    }
}

// Labels read on any background with a dark rim of their own colour.
TextStyle label_style(const glm::vec4& color, float pixels) {
    TextStyle style;
    style.size = pixels;
    style.color = color;
    // The rim's alpha follows the label's, so a fading label takes its outline with it.
    style.outline = glm::vec4(glm::vec3(color) * 0.18f, 0.85f * color.a);
    style.outline_width = pixels < 20.0f ? 2.0f : 3.0f;
    return style;
}

} // namespace

bool UiRenderer::init(const Font& font, bool gles, std::string& error) {
    return m_painter.init(font, gles, error);
}

void UiRenderer::draw(World& world, glm::ivec2 screen, const AnimationPlayer& animations,
                      const Button* pressed, float real_seconds) {
    // Counted up before the walk: pop_progress stamps entries with this number and takes 1 for the
    // very first frame.
    ++m_frame;
    m_real_seconds = std::max(real_seconds, 0.0f);
    m_painter.begin(screen);
    Context context;
    context.animations = &animations;
    context.pressed = pressed;
    context.screen = glm::vec2(screen);
    context.canvas = m_scaler.canvas(context.screen);
    context.scale = m_scaler.scale(context.screen);
    for (const GameObject* root : world.roots())
        draw_tree(*root, context);
    m_painter.end();
    // An entry without this frame's stamp belongs to a panel that was not drawn. Dropping it lets
    // the panel pop in afresh when it returns, and keeps the map from growing as objects die.
    std::erase_if(m_shown, [this](const auto& entry) { return entry.second.frame != m_frame; });
}

float UiRenderer::pop_progress(const GameObject& object) {
    auto [it, fresh] = m_shown.try_emplace(object.creation());
    Shown& shown = it->second;
    // The age runs on only from a stamp of the frame just before. A second call for the same
    // object within one frame would find the current stamp and restart the pop at 0, so call this
    // once per object and frame.
    if (!fresh && shown.frame == m_frame - 1)
        shown.age += m_real_seconds;
    else
        shown.age = 0.0f;
    shown.frame = m_frame;
    // The very first frame shows everything as it stands: nothing "appeared" on it.
    if (m_frame == 1)
        shown.age = pop_seconds;
    return std::clamp(shown.age / pop_seconds, 0.0f, 1.0f);
}

void UiRenderer::draw_tree(const GameObject& object, Context context) {
    if (!object.active_in_hierarchy())
        return;
    const RectTransform* rt = object.get_component<RectTransform>();
    int pushed = 0;
    bool countdown = false;
    Rect banner_rect;
    UiMotion banner_motion;
    if (rt) {
        context.layer += rt->draw_order;
        m_painter.set_layer(context.layer);
        const Rect rect = rt->screen_rect(context.screen, m_scaler);
        const UiMotion motion = context.animations->ui_motion(object);
        // A banner that has left, or is held by the pause, draws nothing.
        if (motion.hidden)
            return;
        // A band keeps reaching the screen's edges: it moves and fades, and what it holds scales.
        const bool band = m_scaler.is_overlay(rect, context.screen);
        const float own_scale = band ? 1.0f : motion.scale;
        if (own_scale != 1.0f || motion.alpha != 1.0f || motion.offset != glm::vec2(0.0f)) {
            // The motion's offset is in reference units and the painter works in pixels, hence the
            // factor.
            m_painter.push_transform(rect.center(), own_scale, motion.offset * context.scale, motion.alpha);
            ++pushed;
        }
        // Floating panels pop in when they appear; what is inside them comes along.
        if (object.get_component<Panel>() && !m_scaler.is_overlay(rect, context.screen)) {
            // Asked even when a parent is still popping in, so that a nested panel's age advances
            // along with its parent's. Otherwise it would start a pop of its own once the parent
            // had finished.
            const float p = pop_progress(object);
            if (p < 1.0f && !context.parent_fresh) {
                // The scale starts at 0.85, passes 1 slightly (about 1.013 at p = 0.5) and ends at
                // 1. Alpha is full from p = 0.4, which is 0.088 seconds in.
                m_painter.push_transform(rect.center(), 0.85f + 0.15f * ease_out_back(p), glm::vec2(0.0f),
                                         std::clamp(p * 2.5f, 0.0f, 1.0f));
                ++pushed;
            }
            context.parent_fresh = context.parent_fresh || p < 1.0f;
        }
        if (const Button* button = object.get_component<Button>(); button && button == context.pressed) {
            m_painter.push_transform(rect.center(), 0.95f, glm::vec2(0.0f), 1.0f);
            ++pushed;
        }
        draw_element(object, rect, context);
        // Pushed after the band itself was drawn, so the scale touches its children and the
        // countdown but not the band's own box.
        if (band && motion.scale != 1.0f) {
            m_painter.push_transform(rect.center(), motion.scale, glm::vec2(0.0f), 1.0f);
            ++pushed;
        }
        countdown = motion.replaces_labels();
        if (countdown) {
            context.hide_text = true;
            banner_rect = rect;
            banner_motion = motion;
        }
    }
    for (const GameObject* child : object.children())
        if (child->alive())
            draw_tree(*child, context);
    // The number goes over everything the banner holds.
    if (countdown) {
        // The children have set the painter to their own layers, so the banner's is put back. The
        // number is drawn before the pops below and therefore moves and fades with the banner.
        m_painter.set_layer(context.layer);
        draw_countdown(object, banner_rect, banner_motion, context);
    }
    while (pushed-- > 0)
        m_painter.pop_transform();
}

void UiRenderer::draw_element(const GameObject& object, const Rect& rect, const Context& context) {
    // Panel, image, text is the order from back to front within one object. A disabled component
    // drops out by itself; the children are still walked.
    if (const Panel* panel = object.get_component<Panel>(); panel && panel->enabled())
        draw_panel(*panel, rect, context);
    if (const Image* image = object.get_component<Image>(); image && image->enabled())
        draw_image(*image, rect, context);
    if (const Text* text = object.get_component<Text>(); text && text->enabled() && !context.hide_text)
        draw_text(*text, rect, context);
}

void UiRenderer::draw_panel(const Panel& panel, const Rect& rect, const Context& context) {
    if (m_scaler.is_overlay(rect, context.screen)) {
        m_painter.box(m_scaler.as_drawn(rect, context.screen), BoxStyle{panel.color});
        return;
    }
    const float s = context.scale;
    // The shadow lies under the whole panel, so it would show through a faint one. At scale 2 it
    // has a radius of 36 pixels, 24 of blur, and sits 12 lower, y pointing up.
    if (panel.color.a > 0.5f) {
        BoxStyle shadow{{0.0f, 0.0f, 0.05f, 0.3f * panel.color.a}, 18.0f * s, 12.0f * s};
        m_painter.box(Rect{rect.min + glm::vec2(0.0f, -6.0f * s), rect.size}, shadow);
    }
    m_painter.box(rect, BoxStyle{panel.color, 18.0f * s});
}

void UiRenderer::draw_image(const Image& image, const Rect& rect, const Context& context) {
    const bool button = image.game_object().get_component<Button>() != nullptr;
    const bool pressed = button && image.game_object().get_component<Button>() == context.pressed;
    const float s = context.scale;
    if (button && image.sprite.empty()) {
        // A raised lip under the face; pressed, the face sinks onto it.
        const float lip = (pressed ? 2.0f : 6.0f) * s;
        // Capped here and not left to the painter, because the highlight takes 0.8 of this value.
        // A button 30 pixels high at scale 1 gets 15 instead of 22.
        const float radius = std::min(22.0f * s, std::min(rect.size.x, rect.size.y) * 0.5f);
        m_painter.box(Rect{rect.min + glm::vec2(0.0f, -lip), rect.size},
                      BoxStyle{darker(image.color, 0.35f), radius});
        const Rect face{rect.min + glm::vec2(0.0f, pressed ? -4.0f * s : 0.0f), rect.size};
        BoxStyle style{pressed ? darker(image.color, 0.1f) : image.color, radius};
        m_painter.box(face, style);
        // A soft highlight across the top half.
        m_painter.box(Rect{face.min + glm::vec2(6.0f * s, face.size.y * 0.55f),
                           glm::vec2(face.size.x - 12.0f * s, face.size.y * 0.38f)},
                      BoxStyle{{1.0f, 1.0f, 1.0f, 0.16f * image.color.a}, radius * 0.8f});
        return;
    }
    draw_sprite(image.sprite, rect, image.color, &image, context);
}

void UiRenderer::draw_sprite(const std::string& sprite, const Rect& rect, const glm::vec4& color,
                             const Image* fill, const Context& context) {
    BoxStyle base{color};
    if (fill) {
        const float amount = fill->fill_amount();
        if (amount <= 0.0f)
            return;
        // One of the three limits is narrowed and the others stay at 1. An amount of 0.25 shows
        // the left quarter, the bottom quarter, or the first quarter turn clockwise from the top.
        if (fill->fill_method == FillMethod::Horizontal)
            base.clip.x = amount;
        else if (fill->fill_method == FillMethod::Vertical)
            base.clip.y = amount;
        else
            base.radial_fill = amount;
    }
    SpriteLook::draw(m_painter, context.animations->looks().sprite(sprite), sprite, rect, color, base,
                     context.scale);
}

// Works in two passes: the runs are first cut into measured pieces per line, since alignment needs
// the full width of a line and the height of the block, and then the lines are placed from the top
// down.
void UiRenderer::draw_text(const Text& text, const Rect& rect, const Context& context) {
    const std::vector<TextRun> runs = text.runs();
    if (runs.empty())
        return;
    const Font& font = m_painter.font();
    // Runs split into lines at '\n'; each line is laid out left to right and aligned as a whole.
    struct Piece {
        std::string text;
        // Points into `runs`, which therefore has to stay alive and unchanged until the last piece
        // is drawn.
        const TextRun* run;
        float width;
    };
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& run : runs) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t end = run.text.find('\n', from);
            std::string part =
                run.text.substr(from, end == std::string::npos ? std::string::npos : end - from);
            const float width = font.measure(part, run.size * context.scale).x;
            // The width is measured above because the string is moved away here. Empty parts are
            // left out but their line remains, so "a\n\nb" keeps its blank middle line.
            if (!part.empty())
                lines.back().push_back({std::move(part), &run, width});
            if (end == std::string::npos)
                break;
            lines.emplace_back();
            from = end + 1;
        }
    }
    // A line is as tall as its largest run; a blank one takes the label's own font size, so it
    // still holds its space.
    const auto line_size = [&](const std::vector<Piece>& line) {
        float size = 0.0f;
        for (const Piece& p : line)
            size = std::max(size, p.run->size * context.scale);
        return size > 0.0f ? size : text.font_size * context.scale;
    };
    float total = 0.0f;
    for (const auto& line : lines)
        total += font.line_height(line_size(line));
    const TextAlign align = horizontal_of(text.alignment);
    const float vertical = vertical_of(text.alignment);
    // The upper edge of the block, y pointing up. With the rectangle from 100 to 160 and 40 pixels
    // of text, it is 160 for top, 150 for middle and 140 for bottom.
    float top = rect.min.y + (rect.size.y - total) * vertical + total;
    for (const auto& line : lines) {
        const float size = line_size(line);
        float width = 0.0f;
        for (const Piece& p : line)
            width += p.width;
        const float slack = rect.size.x - width;
        float x = rect.min.x + (align == TextAlign::Left     ? 0.0f
                                : align == TextAlign::Center ? slack * 0.5f
                                                             : slack);
        const float baseline = top - font.ascent(size);
        for (const Piece& p : line) {
            const float piece_size = p.run->size * context.scale;
            // Runs of different sizes share the line's baseline, so each piece's box starts its
            // own ascent above it. The box is exactly one line high.
            const float piece_top = baseline + font.ascent(piece_size);
            const float height = font.line_height(piece_size);
            m_painter.text(p.text, Rect{{x, piece_top - height}, {p.width, height}},
                           label_style(p.run->color, piece_size), TextAlign::Left, 0.0f);
            x += p.width;
        }
        top -= font.line_height(size);
    }
}

void UiRenderer::draw_countdown(const GameObject& banner, const Rect& rect, const UiMotion& motion,
                                const Context& context) {
    const Text* label = banner.get_component_in_children<Text>();
    const glm::vec4 color = label ? label->color : glm::vec4(1.0f);
    const glm::vec4 tint = motion.tinted ? color : glm::vec4(1.0f);
    // A number fills the band; a text fits its width.
    float size = std::max(label ? label->font_size * context.scale * 2.2f : 0.0f, rect.size.y * 0.8f);
    // Declared outside the branch because `text` is a view into it and is still read when the text
    // is drawn.
    std::string number;
    std::string_view text = motion.text;
    if (motion.countdown > 0) {
        number = std::to_string(motion.countdown);
        text = number;
    } else {
        size = label ? label->font_size * context.scale : rect.size.y * 0.5f;
        const float width = m_painter.font().measure(text, size).x;
        // Shrinks in proportion to the excess: 1150 pixels of text in a band of 1000 gives a
        // factor of 920 / 1150 = 0.8. Shorter texts are not enlarged.
        if (width > rect.size.x * 0.92f)
            size *= rect.size.x * 0.92f / width;
    }
    m_painter.push_transform(rect.center(), motion.overlay_scale, glm::vec2(0.0f), motion.overlay_alpha);
    TextStyle style = label_style(tint, size);
    style.outline_width = 5.0f;
    const Rect box{{rect.min.x, rect.center().y - size}, {rect.size.x, size * 2.0f}};
    m_painter.text(text, box, style, TextAlign::Center, 0.5f);
    m_painter.pop_transform();
}

} // namespace engine
