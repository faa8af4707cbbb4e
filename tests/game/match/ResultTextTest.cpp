// The result text on the shipped game scene: what the player reads on the overlay at the end of a match,
// and that it does not linger on the overlay of a later pause.

#include "game/support/ShippedGame.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using test::ShippedGame;

namespace {

bool readable(const engine::Text* label) {
    return label && label->is_active_and_enabled();
}

// The side that scores enough goals to decide the match, as the ball's goal routine counts them.
void decide(ShippedGame& game, bool byPlayer) {
    GameManager& gm = game.gm();
    gm.Goal();
    (byPlayer ? gm.scorePlayer : gm.scoreEnemy) = gm.curGoal;
    gm.Score();
    game.frames(2); // the clock step ends the match
}

} // namespace

TEST(ResultText, TheOverlayShowsTheResultOfTheMatch) {
    struct Case {
        const char* name;
        int partLvl;
        bool playerWins;
        const char* text; // null: no result text to read
    };
    const Case cases[] = {
        {"first part won", 1, true, "Level Completed!"},
        {"second part won", 2, true, "YOU WIN"},
        {"lost", 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedGame game({{"tutNum", 5}, {"lvlCount", 1}, {"partLvl", c.partLvl}});
        game.kick_off();
        ASSERT_FALSE(game.gm().stopGame);
        decide(game, c.playerWins);
        GameManager& gm = game.gm();
        ASSERT_TRUE(gm.stopGame);
        EXPECT_TRUE(gm.winPanel->active_in_hierarchy());
        EXPECT_EQ(readable(gm.winTxt), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(gm.winTxt->text, c.text);
        }
    }
}

TEST(ResultTextAfterAWin, APauseInTheNextPartShowsNoResult) {
    ShippedGame game({{"tutNum", 5}, {"lvlCount", 1}, {"partLvl", 1}});
    game.kick_off();
    decide(game, true);
    ASSERT_TRUE(readable(game.gm().winTxt));
    game.frames(90 + 121); // 1.5 s to the second part, then its countdown
    ASSERT_EQ(game.levels().partLvl, 2);
    ASSERT_FALSE(game.gm().stopGame);
    game.gm().PauseGame(true);
    EXPECT_TRUE(game.gm().winPanel->active_in_hierarchy());
    EXPECT_FALSE(readable(game.gm().winTxt));
}
