#pragma once
// A TrueType font baked once into a signed-distance atlas, so one bake draws crisp text at every size
// and can carry an outline. CPU side only: the UI painter uploads `atlas()` as a texture.
//
// Units: the atlas is baked at `base_size` pixels; layouts are in the caller's pixels for any size, y
// down from the first line's top, matching how labels are laid out inside their rectangle.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

class Font {
public:
    // Distance-field value at the glyph's edge, in 0..1 of the atlas's byte range.
    static constexpr float edge_value = 180.0f / 255.0f;
    // Atlas pixels of distance field around each glyph; outlines can reach this far.
    static constexpr int padding = 8;
    static constexpr float base_size = 48.0f;

    struct Glyph {
        glm::vec2 offset{0.0f}; // top-left of the bitmap from the pen, at base_size, y down
        glm::vec2 size{0.0f};   // bitmap size at base_size
        glm::vec4 uv{0.0f};     // atlas rectangle: u0, v0, u1, v1
        float advance = 0.0f;   // at base_size
        int index = 0;          // the font's glyph index, for kerning
        char32_t code_point = 0;
    };

    // One glyph of a laid-out text: a rectangle in the caller's pixels and its atlas rectangle.
    struct Quad {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec4 uv{0.0f};
    };

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Reads and bakes the font; null with a one-line `error` when the file is missing or not a font.
    static std::unique_ptr<Font> load(const std::string& path, std::string& error);

    // The same load in pieces, for a caller that must not hold its thread long (a page's start, which
    // gives the browser its frames back between pieces): start() reads the file, each step() bakes glyphs
    // for about the time it is given, finish() packs the atlas. The font is exactly the one load() makes.
    class Bake {
    public:
        // Null with a one-line `error` when the file is missing or not a font.
        static std::unique_ptr<Bake> start(const std::string& path, std::string& error);
        Bake(const Bake&) = delete;
        Bake& operator=(const Bake&) = delete;
        ~Bake();

        // Bakes glyphs until `seconds` have passed, at least one; true once every glyph is baked.
        bool step(double seconds);
        // Once every glyph is baked: the font, or null with a one-line `error`.
        std::unique_ptr<Font> finish(std::string& error);

    private:
        struct Baked {
            unsigned char* pixels = nullptr; // stb_truetype's, freed by finish() or the destructor
            int w = 0, h = 0, x = 0, y = 0;
        };
        Bake() = default;

        std::unique_ptr<Font> m_font;
        std::string m_path;
        std::vector<Baked> m_baked;
        char32_t m_next = 0; // the next code point to bake
    };

    // Lays out `text` (UTF-8, '\n' breaks lines) at `size` pixels, each line aligned inside `width`.
    std::vector<Quad> layout(std::string_view text, float size, TextAlign align, float width) const;
    // Width in pixels of the widest line, and the height of all lines.
    glm::vec2 measure(std::string_view text, float size) const;
    float line_height(float size) const { return m_line_height * size / base_size; }
    // From a line's top down to its baseline.
    float ascent(float size) const { return m_ascent * size / base_size; }

    const std::vector<std::uint8_t>& atlas() const { return m_atlas; }
    glm::ivec2 atlas_size() const { return m_atlas_size; }

    // The glyph of a code point; code points the font lacks fall back to '?'.
    const Glyph& glyph(char32_t code_point) const;

private:
    struct Impl;
    Font();

    static constexpr char32_t first_kerned = 32;
    static constexpr char32_t last_kerned = 126;
    static constexpr std::size_t kerned_count = last_kerned - first_kerned + 1;

    float kerning(const Glyph& left, const Glyph& right, float size) const;
    float line_width(std::u32string_view line, float size) const;

    std::unique_ptr<Impl> m_impl;
    std::vector<Glyph> m_glyphs;       // indexed through m_lookup
    std::vector<int> m_lookup;         // code point -> index in m_glyphs, -1 where missing
    std::vector<std::uint8_t> m_atlas; // one byte per texel
    glm::ivec2 m_atlas_size{0};
    float m_line_height = 0.0f; // at base_size
    float m_ascent = 0.0f;
    float m_scale = 0.0f;         // font units to base_size pixels
    std::vector<float> m_kerning; // printable ASCII pairs at base_size, left-major
};

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::u32string decode_utf8(std::string_view text);

} // namespace engine
