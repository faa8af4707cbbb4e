/*
 * Turns a TrueType file into glyph metrics, a packed distance-field atlas and a kerning table,
 * then lays text out from them. Loading goes start(), step() until it returns true, then finish();
 * load() is that same chain in one call. The bake owns the half-built font and keeps its bitmaps
 * in the same order as the font's glyphs, so one index serves both. Text is decoded to code
 * points, split at '\n' and looked up through glyph(). Metrics are stored at base_size and scaled
 * by size / base_size when used.
 */
#include "platform/render/Font.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stb_truetype.h>
#include <utility>

namespace engine {

namespace {

// Printable ASCII and Latin-1: every name and label the game writes.
constexpr char32_t first_code_point = 32;
// Also sets the size of m_lookup and the bound glyph() tests, so a character above it draws as
// '?'.
constexpr char32_t last_code_point = 255;
constexpr int atlas_width = 1024;

} // namespace

// The stbtt_fontinfo points into `file`, so the bytes must stay in place as long as the font
// lives: kerning() still reads them after loading for pairs outside the table.
struct Font::Impl {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
};

Font::Font() : m_impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
    auto bake = Bake::start(path, error);
    if (!bake)
        return nullptr;
    // An infinite budget never runs out, so the first step() bakes everything and the body stays
    // empty.
    while (!bake->step(std::numeric_limits<double>::infinity())) {
    }
    return bake->finish(error);
}

std::unique_ptr<Font::Bake> Font::Bake::start(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font " + path;
        return nullptr;
    }
    std::unique_ptr<Bake> bake(new Bake());
    bake->m_path = path;
    // Font's constructor is private, which std::make_unique could not reach; the nested Bake can.
    bake->m_font.reset(new Font());
    Font& font = *bake->m_font;
    Impl& impl = *font.m_impl;
    impl.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Emptiness is tested first because the offset lookup reads the leading bytes. Index 0 takes
    // the first font when the file is a collection.
    if (impl.file.empty() || stbtt_GetFontOffsetForIndex(impl.file.data(), 0) < 0 ||
        !stbtt_InitFont(&impl.info, impl.file.data(), stbtt_GetFontOffsetForIndex(impl.file.data(), 0))) {
        error = "not a TrueType font: " + path;
        return nullptr;
    }
    // This scale makes ascent minus descent equal base_size. Descent is negative below the
    // baseline, so subtracting it adds height: with ascent 1900, descent -500 and gap 100 the
    // scale is 48 / 2400 = 0.02, the ascent 38 pixels and the line height 50.
    font.m_scale = stbtt_ScaleForPixelHeight(&impl.info, base_size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    font.m_ascent = static_cast<float>(ascent) * font.m_scale;
    font.m_line_height = static_cast<float>(ascent - descent + gap) * font.m_scale;
    font.m_lookup.assign(last_code_point + 1, -1);
    bake->m_next = first_code_point;
    return bake;
}

// Covers a bake dropped halfway; bitmaps that finish() already released are null here.
Font::Bake::~Bake() {
    for (const Baked& b : m_baked)
        stbtt_FreeSDF(b.pixels, nullptr);
}

bool Font::Bake::step(double seconds) {
    // Bitmaps first; finish() packs them into one atlas, row by row.
    Font& font = *m_font;
    Impl& impl = *font.m_impl;
    // The field drops from about 180 at the edge to 0 at `padding` pixels outside, 180 / 8 = 22.5
    // per pixel.
    const float pixel_dist_scale = edge_value * 255.0f / static_cast<float>(padding);
    const auto begin = std::chrono::steady_clock::now();
    const std::chrono::duration<double> budget(seconds);
    while (m_next <= last_code_point) {
        // Advanced before any work, so the next call resumes after this code point even when it is
        // skipped.
        const char32_t cp = m_next++;
        const int index = stbtt_FindGlyphIndex(&impl.info, static_cast<int>(cp));
        // Index 0 means the font lacks the character, and its lookup entry stays -1. Space is kept
        // regardless, so it has an entry of its own.
        if (index == 0 && cp != ' ')
            continue;
        Glyph glyph;
        glyph.index = index;
        glyph.code_point = cp;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * font.m_scale;
        Baked b;
        int xoff = 0, yoff = 0;
        // A glyph without an outline, such as space, yields null pixels and leaves w and h at 0;
        // packing then copies nothing and layout() makes no quad for it.
        b.pixels = stbtt_GetGlyphSDF(&impl.info, font.m_scale, index, padding,
                                     static_cast<unsigned char>(edge_value * 255.0f), pixel_dist_scale, &b.w,
                                     &b.h, &xoff, &yoff);
        glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
        glyph.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
        // Taken before the push, so it is the index this glyph is about to get.
        font.m_lookup[cp] = static_cast<int>(font.m_glyphs.size());
        font.m_glyphs.push_back(glyph);
        m_baked.push_back(b);
        // Checked after a glyph is done, so even a zero budget makes progress, and a call can
        // overrun by one glyph.
        if (std::chrono::steady_clock::now() - begin >= budget)
            break;
    }
    return m_next > last_code_point;
}

// Packs the bitmaps left to right in shelves as tall as their tallest glyph. It moves the font out
// of the bake, so it can succeed only once.
std::unique_ptr<Font> Font::Bake::finish(std::string& error) {
    Font& font = *m_font;
    int x = 1, y = 1, shelf = 0;
    for (Baked& b : m_baked) {
        // A glyph that would cross the right edge opens a new shelf, one texel below the last:
        // from y = 1 with a tallest glyph of 50, the next shelf starts at 52.
        if (x + b.w + 1 > atlas_width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        b.x = x;
        b.y = y;
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    const int height = y + shelf + 1;
    font.m_atlas_size = {atlas_width, height};
    font.m_atlas.assign(static_cast<std::size_t>(atlas_width * height), 0);
    // A second pass, because the atlas height that the copy and the v coordinates need is known
    // only after all glyphs are placed.
    for (std::size_t i = 0; i < m_baked.size(); ++i) {
        Baked& b = m_baked[i];
        for (int row = 0; row < b.h; ++row)
            std::copy_n(b.pixels + row * b.w, b.w,
                        font.m_atlas.begin() + static_cast<std::ptrdiff_t>((b.y + row) * atlas_width + b.x));
        // Nulling the pointer keeps the destructor from freeing the bitmap again.
        stbtt_FreeSDF(std::exchange(b.pixels, nullptr), nullptr);
        font.m_glyphs[i].uv = {static_cast<float>(b.x) / atlas_width, static_cast<float>(b.y) / height,
                               static_cast<float>(b.x + b.w) / atlas_width,
                               static_cast<float>(b.y + b.h) / height};
    }
    // Must precede the kerning loop: glyph() falls back to this entry, and -1 would index outside
    // m_glyphs.
    if (font.m_lookup['?'] < 0) {
        error = "font has no '?' glyph: " + m_path;
        return nullptr;
    }
    // 95 x 95 entries; 'A' then 'V' sits at (65 - 32) * 95 + (86 - 32) = 3189.
    font.m_kerning.assign(kerned_count * kerned_count, 0.0f);
    for (char32_t a = first_kerned; a <= last_kerned; ++a)
        for (char32_t b = first_kerned; b <= last_kerned; ++b)
            font.m_kerning[(a - first_kerned) * kerned_count + (b - first_kerned)] =
                static_cast<float>(
                    stbtt_GetGlyphKernAdvance(&font.m_impl->info, font.glyph(a).index, font.glyph(b).index)) *
                font.m_scale;
    return std::move(m_font);
}

const Font::Glyph& Font::glyph(char32_t code_point) const {
    if (code_point <= last_code_point && m_lookup[code_point] >= 0)
        return m_glyphs[static_cast<std::size_t>(m_lookup[code_point])];
    return m_glyphs[static_cast<std::size_t>(m_lookup['?'])];
}

float Font::kerning(const Glyph& left, const Glyph& right, float size) const {
    // The font's kerning tables are slow to search; pairs of printable ASCII are looked up once, at load.
    const float k = size / base_size;
    if (left.code_point >= first_kerned && left.code_point <= last_kerned &&
        right.code_point >= first_kerned && right.code_point <= last_kerned)
        return m_kerning[(left.code_point - first_kerned) * kerned_count +
                         (right.code_point - first_kerned)] *
               k;
    // stb_truetype answers in font units, hence m_scale here; the table's values already include
    // it.
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&m_impl->info, left.index, right.index)) * m_scale *
           k;
}

// Must advance exactly as the pen in layout() does, or centred and right-aligned lines would land
// off their place.
float Font::line_width(std::u32string_view line, float size) const {
    const float k = size / base_size;
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Glyph& g = glyph(line[i]);
        width += g.advance * k;
        if (i + 1 < line.size())
            width += kerning(g, glyph(line[i + 1]), size);
    }
    return width;
}

glm::vec2 Font::measure(std::string_view text, float size) const {
    const std::u32string decoded = decode_utf8(text);
    std::u32string_view rest(decoded);
    float widest = 0.0f;
    int lines = 0;
    // The body runs before the end test, so empty text counts as one line and a trailing '\n' adds
    // an empty one.
    for (;;) {
        const std::size_t end = rest.find(U'\n');
        widest = std::max(widest, line_width(rest.substr(0, end), size));
        ++lines;
        if (end == std::u32string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return {widest, line_height(size) * static_cast<float>(lines)};
}

std::vector<Font::Quad> Font::layout(std::string_view text, float size, TextAlign align, float width) const {
    const std::u32string decoded = decode_utf8(text);
    const float k = size / base_size;
    std::vector<Quad> quads;
    std::u32string_view rest(decoded);
    float top = 0.0f;
    for (;;) {
        const std::size_t end = rest.find(U'\n');
        const std::u32string_view line = rest.substr(0, end);
        const float slack = width - line_width(line, size);
        // With width 200 and a line of 140, the pen starts at 0, 30 or 60. A line wider than
        // `width` has negative slack: centred it spills over both sides, right-aligned over the
        // left.
        float pen = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? slack * 0.5f : slack;
        const float baseline = top + ascent(size);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = glyph(line[i]);
            if (g.size.x > 0.0f) {
                // The offset and size include the distance-field padding, so quads reach past the
                // measured text and neighbours can overlap.
                const glm::vec2 min{pen + g.offset.x * k, baseline + g.offset.y * k};
                quads.push_back({min, min + g.size * k, g.uv});
            }
            pen += g.advance * k;
            if (i + 1 < line.size())
                pen += kerning(g, glyph(line[i + 1]), size);
        }
        top += line_height(size);
        if (end == std::u32string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return quads;
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // Catches a stray continuation byte as well as a sequence cut off by the end of the text.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int n = 1; n <= extra; ++n) {
            const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(n)]);
            ok = ok && (cont >> 6) == 0x2;
            cp = (cp << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad sequence only the lead byte is consumed, so C3 41 reads as U+FFFD followed
        // by 'A'.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

} // namespace engine
