#include "platform/render/Font.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using engine::Font;
using engine::TextAlign;

namespace {

constexpr const char* bold_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const Font& font() {
    static std::unique_ptr<Font> shared = [] {
        std::string error;
        auto f = Font::load(bold_font, error);
        EXPECT_TRUE(f) << error;
        return f;
    }();
    return *shared;
}

TEST(Font, ReportsMissingAndBrokenFilesInOneLine) {
    std::string error;
    EXPECT_FALSE(Font::load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    error.clear();
    EXPECT_FALSE(Font::load("/etc/hostname", error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

TEST(Font, MeasuresInProportionToSize) {
    const glm::vec2 small = font().measure("SCORE 3", 20.0f);
    const glm::vec2 big = font().measure("SCORE 3", 60.0f);
    EXPECT_GT(small.x, 0.0f);
    EXPECT_NEAR(big.x, small.x * 3.0f, small.x * 0.05f);
    EXPECT_NEAR(big.y, font().line_height(60.0f), 1e-3f);
    EXPECT_NEAR(font().measure("A\nBB\nC", 30.0f).y, 3.0f * font().line_height(30.0f), 1e-3f);
    EXPECT_FLOAT_EQ(font().measure("A\nBBB\nC", 30.0f).x, font().measure("BBB", 30.0f).x);
}

// Each line of a layout sits inside the given width by its alignment; glyphs run left to right.
TEST(Font, AlignsEachLineInsideTheWidth) {
    const float width = 400.0f;
    struct Case {
        TextAlign align;
        float expected_left; // of "MID", as a fraction of the slack
    };
    const float text_width = font().measure("MID", 40.0f).x;
    for (const Case c :
         {Case{TextAlign::Left, 0.0f}, Case{TextAlign::Center, 0.5f}, Case{TextAlign::Right, 1.0f}}) {
        const auto quads = font().layout("MID", 40.0f, c.align, width);
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_NEAR(quads.front().min.x, (width - text_width) * c.expected_left, 6.0f);
        EXPECT_LT(quads[0].min.x, quads[1].min.x);
        EXPECT_LT(quads[1].min.x, quads[2].min.x);
    }
    // The second line starts one line height lower.
    const auto two = font().layout("A\nA", 40.0f, TextAlign::Left, width);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[1].min.y - two[0].min.y, font().line_height(40.0f), 1e-3f);
    // Spaces advance the pen but draw nothing.
    EXPECT_EQ(font().layout("A B", 40.0f, TextAlign::Left, width).size(), 2u);
}

// Kerned pairs sit closer than their letters apart, whether the pair was looked up at load or not.
TEST(Font, KernsPairs) {
    for (const char* pair : {"AV", "To", "\xC3\x81V"}) {
        const std::string text(pair);
        const std::size_t split = text.size() - 1;
        const float apart =
            font().measure(text.substr(0, split), 40.0f).x + font().measure(text.substr(split), 40.0f).x;
        EXPECT_LT(font().measure(text, 40.0f).x, apart - 1.0f) << text;
    }
}

TEST(Font, DrawsMissingCharactersAsQuestionMarks) {
    EXPECT_EQ(&font().glyph(U'\u4E2D'), &font().glyph(U'?'));
    EXPECT_NE(&font().glyph(U'\u00E9'), &font().glyph(U'?')); // Latin-1 is baked
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xC3", U"a\uFFFD"},              // cut short at the end
        {"\x80z", U"\uFFFDz"},              // a stray continuation byte
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"}, // a bad continuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::decode_utf8(c.in), c.out) << c.in;
}

} // namespace

// A page bakes the font a few glyphs a frame: cut at every glyph, it is the font a single load makes.
TEST(Font, BakedInPiecesIsTheFontOneLoadMakes) {
    std::string error;
    auto bake = Font::Bake::start(bold_font, error);
    ASSERT_TRUE(bake) << error;
    int pieces = 1;
    while (!bake->step(0.0))
        ++pieces;
    EXPECT_GT(pieces, 150); // a glyph a piece
    const auto pieced = bake->finish(error);
    ASSERT_TRUE(pieced) << error;
    EXPECT_EQ(pieced->atlas_size(), font().atlas_size());
    EXPECT_TRUE(pieced->atlas() == font().atlas());
    std::string every_glyph;
    for (unsigned code = 32; code < 128; ++code)
        every_glyph += static_cast<char>(code);
    every_glyph += "\xC3\xA9\xC3\xBC\xC3\x9F"; // é ü ß
    const auto expected = font().layout(every_glyph, 31.0f, TextAlign::Left, 2000.0f);
    const auto got = pieced->layout(every_glyph, 31.0f, TextAlign::Left, 2000.0f);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].min, expected[i].min) << i;
        EXPECT_EQ(got[i].max, expected[i].max) << i;
        EXPECT_EQ(got[i].uv, expected[i].uv) << i;
    }
}
