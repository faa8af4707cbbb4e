/*
 * Checks the markup parser through plain_text(), which strips recognised tags, and
 * rich_text_runs(), which cuts the text into pieces that each carry a colour, size and bold flag.
 * Tags that are malformed or unpaired stay in the text. A Text component gives both results from
 * its own fields.
 */
#include "platform/ui/RichText.hpp"

#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using engine::Color;
using engine::TextRun;

TEST(RichText, PlainTextDropsOnlyWellFormedMarkup) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"0:59", "0:59"},
        {"<b>YOU WIN</b>", "YOU WIN"},
        {"Level <color=#ffcc00>7</color>", "Level 7"},
        {"<size=48><b>GOAL</b></size>!", "GOAL!"},
        {"<color=#ff000080>half red</color>", "half red"},
        {"a < b > c", "a < b > c"},     // not a tag
        {"<b>unclosed", "<b>unclosed"}, // unbalanced: shown as written
        {"stray</b>", "stray</b>"},
        {"<color=red>x</color>", "<color=red>x</color>"}, // only #rrggbb colours
        {"<size=-3>x</size>", "<size=-3>x</size>"},
        {"<b><size=20>x</b></size>", "<b>x</b>"}, // crossed: the outer pair is text
        {"<i>x</i>", "<i>x</i>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::plain_text(c.text), c.plain) << c.text;
}

TEST(RichText, RunsCarryTheNestedStyles) {
    const Color white{1, 1, 1, 1};
    // The green byte cc is 204, and 204 / 255 = 0.8.
    const Color gold{1, 0.8f, 0, 1};
    const auto runs =
        engine::rich_text_runs("Go <b>now <color=#ffcc00>GO</color></b><size=10>!</size>", white, 36);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"Go ", white, 36, false}));
    EXPECT_EQ(runs[1], (TextRun{"now ", white, 36, true}));
    // This run is checked field by field so its parsed colour can be compared with a tolerance. It
    // keeps the bold of the enclosing tag.
    EXPECT_EQ(runs[2].text, "GO");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_NEAR(runs[2].color.g, gold.g, 1e-6f);
    EXPECT_EQ(runs[3], (TextRun{"!", white, 10, false}));

    engine::Text label;
    label.text = "<b>Score</b> a goal";
    label.font_size = 20;
    EXPECT_EQ(label.plain_text(), "Score a goal");
    // The bold "Score" and the unstyled " a goal" make two runs.
    EXPECT_EQ(label.runs().size(), 2u);
}
