#pragma once
// Draws the flat 2D layer: rounded boxes, rings, soft glows and distance-field text, batched into one
// vertex stream per flush. Positions are screen pixels with the origin at the bottom-left corner, as
// UI rectangles are. Shapes are anti-aliased in the fragment shader from their distance field, so
// scaled or animated boxes stay crisp.
//
// A transform stack (scale about a pivot, an offset and an alpha) lets animated panels move whole
// subtrees; it applies to everything drawn until the matching pop.

#include "platform/render/Font.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/RectTransform.hpp"

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A box drawn with rounded corners, optionally as a ring or blurred (a drop shadow).
struct BoxStyle {
    glm::vec4 color{1.0f};
    float radius = 0.0f;      // corner radius in pixels, clamped to half the shorter side
    float blur = 0.0f;        // pixels of soft edge; 0 is a crisp anti-aliased edge
    float ring = 0.0f;        // when above 0, only a border this many pixels thick
    float radial_fill = 1.0f; // the part drawn clockwise from twelve o'clock, 0..1
    glm::vec2 clip{1.0f};     // the part drawn from the bottom-left corner, as fractions of the size
};

struct TextStyle {
    float size = 36.0f; // pixels per line
    glm::vec4 color{1.0f};
    glm::vec4 outline{0.0f};    // outline colour; alpha 0 for none
    float outline_width = 0.0f; // in pixels of the font's base size (up to Font::padding)
};

class UiPainter {
public:
    UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;
    ~UiPainter();

    // Builds the shader and uploads the font's atlas. The font must outlive the painter.
    bool init(const Font& font, bool gles, std::string& error);

    void begin(glm::ivec2 screen);
    // Draws what was batched since begin().
    void end();

    void box(const Rect& rect, const BoxStyle& style);
    // A soft radial spot filling `rect`, brightest in the centre.
    void glow(const Rect& rect, const glm::vec4& color);
    // Lays `text` out inside `rect`: aligned horizontally by `align`, vertically by `vertical` (0 bottom,
    // 0.5 middle, 1 top).
    void text(std::string_view text, const Rect& rect, const TextStyle& style, TextAlign align,
              float vertical);

    void push_transform(glm::vec2 pivot, float scale, glm::vec2 offset, float alpha);
    void pop_transform();
    // What is drawn from now on goes on layer `layer`: end() draws the layers from the lowest up, each in
    // the order it was drawn. begin() starts on layer 0.
    void set_layer(int layer) { m_layer = layer; }

    const Font& font() const { return *m_font; }

private:
    // The shader variant a quad needs; see the fragment source.
    enum class Variant : std::size_t { Text, Box, Radial, Glow };
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 extra;
        glm::vec2 params; // the variant's scalar (outline reach, blur), radial fill
    };
    struct Run {
        Variant variant;
        int layer;
        std::size_t first; // vertex
        std::size_t count;
    };
    struct Transform2D {
        glm::vec2 pivot{0.0f};
        float scale = 1.0f;
        glm::vec2 offset{0.0f};
        float alpha = 1.0f;
    };

    // Appends one quad over `rect` whose corners carry the shape coordinates `uv_min`..`uv_max`.
    void quad(Variant variant, const Rect& rect, glm::vec2 uv_min, glm::vec2 uv_max, const glm::vec4& color,
              const glm::vec4& extra, glm::vec2 params);
    glm::vec2 apply(glm::vec2 p) const;

    const Font* m_font = nullptr;
    std::array<ShaderProgram, 4> m_programs; // by Variant
    std::array<GLint, 4> m_screen_uniforms{};
    std::unique_ptr<Texture> m_atlas;
    GLuint m_vao = 0;
    GLuint m_buffer = 0;
    glm::ivec2 m_screen{1};
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    std::vector<Transform2D> m_transforms;
    int m_layer = 0;
};

} // namespace engine
