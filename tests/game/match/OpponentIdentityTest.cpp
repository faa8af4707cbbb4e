// Opponent identity and arena colours: the name table, the flag and the arena colour of each reset.

#include "game/support/MatchWorld.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

using test::MatchWorld;
using test::SceneOptions;

// Checks what a reset gives the opponent and the arena: a name from a fixed table, a flag and a
// colour. The table is tested by itself first, then the lookup that wraps any level index into it,
// and then the reset that writes the name to its label. The colour tests compare the border, the
// base and the ball after a reset, and the flag test calls the controller directly.
TEST(OpponentNames, TheTableHoldsTheKnownRowsAndOnlyTwoRepeats) {
    const auto& names = GameManager::NAMES;
    ASSERT_EQ(names.size(), 264u);
    // Rows near the start, the middle and the end pin down the order: a name added or dropped
    // would shift all rows behind it, even if the size still matched.
    const std::map<std::size_t, std::string_view> known{{14, "Cannon"},    {16, "Cobra"},   {67, "Wraith"},
                                                        {76, "Hurricane"}, {77, "Tempest"}, {194, "Rebel"},
                                                        {198, "Torpedo"},  {199, "Cannon"}, {230, "Shovel"},
                                                        {253, "Midnight"}, {261, "Wraith"}, {263, "Morgue"}};
    for (const auto& [row, name] : known)
        EXPECT_EQ(names[row], name) << "row " << row;

    std::map<std::string_view, int> seen;
    for (std::string_view name : names) {
        ++seen[name];
        EXPECT_GE(name.size(), 1u);
        EXPECT_LE(name.size(), 17u) << name;
        // Reading word by word skips blanks, so a name made of spaces alone counts zero words and
        // fails.
        std::istringstream words{std::string(name)};
        int count = 0;
        for (std::string word; words >> word;)
            ++count;
        EXPECT_GE(count, 1) << name;
        EXPECT_LE(count, 3) << name;
    }
    std::set<std::string_view> repeated;
    for (const auto& [name, count] : seen)
        if (count > 1)
            repeated.insert(name);
    // Comparing whole sets catches an extra repeat as well as a missing one. The repeats are rows
    // 14 and 199, and rows 67 and 261.
    EXPECT_EQ(repeated, (std::set<std::string_view>{"Cannon", "Wraith"}));
    EXPECT_EQ(seen["Cannon"], 2);
    EXPECT_EQ(seen["Wraith"], 2);
}

TEST(OpponentNames, TheLookupNeverLeavesTheTable) {
    struct Case {
        int lvlCount;
        std::size_t row;
    };
    // The index wraps at 264 in both directions. In C++ -265 % 264 is -1, so negative results need
    // 264 added, which gives row 263.
    for (const Case c :
         {Case{0, 0}, Case{263, 263}, Case{264, 0}, Case{265, 1}, Case{-1, 263}, Case{-265, 263}})
        EXPECT_EQ(GameManager::opponent_name(c.lvlCount), GameManager::NAMES[c.row]) << c.lvlCount;
}

TEST(OpponentNames, TheResetNamesTheOpponentOfTheTemplateIndex) {
    MatchWorld game(MatchWorld::regular(4));
    EXPECT_EQ(game.gm().enemyName->text, GameManager::NAMES[4]);
}

TEST(ArenaColour, ARegularMatchPaintsTheArenaInADrawnPaletteColour) {
    SceneOptions options;
    MatchWorld game(MatchWorld::regular(), options);
    GameManager& gm = game.gm();
    std::set<std::pair<float, float>> drawn;
    // With two colours to draw from, 40 resets that all give the same one are next to impossible,
    // so both must turn up.
    for (int reset = 0; reset < 40; ++reset) {
        gm.ReloadLevel();
        const engine::Color colour = gm.curColor;
        EXPECT_TRUE(colour == options.palette[0] || colour == options.palette[1]);
        EXPECT_EQ(gm.border->material(0)->color, colour);
        EXPECT_EQ(gm.podlojkaColor->color, colour);
        EXPECT_EQ(gm.ball->enemyColor, colour);
        // Red and green are enough as a key, provided the palette's two colours differ in at least
        // one of them.
        drawn.insert({colour.r, colour.g});
    }
    EXPECT_EQ(drawn.size(), 2u) << "each reset draws anew";
}

TEST(ArenaColour, ATutorialMatchShowsTheTutorialColourAndStillDraws) {
    SceneOptions options;
    // A palette of one colour makes the draw certain, so curColor can be checked although the
    // arena shows another colour.
    options.palette = {{0.1f, 0.2f, 0.3f, 1.0f}};
    MatchWorld game({}, options);
    GameManager& gm = game.gm();
    ASSERT_TRUE(gm.tutorialMode);
    EXPECT_EQ(gm.curColor, options.palette[0]);
    EXPECT_EQ(gm.border->material(0)->color, options.tutorialColor);
    EXPECT_EQ(gm.podlojkaColor->color, options.tutorialColor);
    EXPECT_EQ(gm.ball->enemyColor, options.tutorialColor);
}

TEST(Flags, FlagiShowsTheNumberedFlagOrTheFirst) {
    struct Case {
        int number;
        const char* sprite;
    };
    MatchWorld game(MatchWorld::regular());
    GameManager& gm = game.gm();
    // The number is an index from zero into three flags: 1 and 2 give the second and third, 3 is
    // the first one past the end, and anything out of range falls back to index 0.
    for (const Case c : {Case{1, "flag_b"}, Case{2, "flag_c"}, Case{3, "flag_a"}, Case{40, "flag_a"},
                         Case{-1, "flag_a"}, Case{0, "flag_a"}}) {
        // A neutral sprite before each call shows that the flag comes from this call and not from
        // the case before.
        gm.flagImg->sprite = "scene";
        gm.Flagi(c.number);
        EXPECT_EQ(gm.flagImg->sprite, c.sprite) << c.number;
    }
    // With no flags there is no first one to fall back to, so the call must leave the sprite as it
    // is.
    gm.flags.clear();
    gm.flagImg->sprite = "scene";
    gm.Flagi(0);
    EXPECT_EQ(gm.flagImg->sprite, "scene");
}
