// The match's rules on screen: the line under the intro card says what wins, and "GOLDEN GOAL" shows from
// the moment a tie plays on past 0:00 until the goal that ends it.

#include "game/match/RulesHud.hpp"

#include "game/ball/Ball.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/ui/Text.hpp"

TEST(RulesHud, TheLineSaysTheGoalsToWinAndTheClocksLength) {
    struct Case {
        int goals;
        float seconds;
        const char* line;
    };
    for (const Case& c : {Case{3, 60.0f, "FIRST TO 3 \u00b7 1:00"}, Case{1, 60.0f, "FIRST TO 1 \u00b7 1:00"},
                          Case{3, 90.0f, "FIRST TO 3 \u00b7 1:30"}, Case{2, 45.4f, "FIRST TO 2 \u00b7 0:45"},
                          Case{3, 125.0f, "FIRST TO 3 \u00b7 2:05"}})
        EXPECT_EQ(RulesHud::rules_line(c.goals, c.seconds), c.line);
}

TEST(RulesHud, TheIntroCardSaysTheRulesAndATieAtTheEndIsAGoldenGoal) {
    test::ShippedGame game({{"tutNum", 5}});
    const auto* rules = game.world.find_object_of_type<RulesHud>();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->game_object().in_presentation());
    game.frames(1);
    ASSERT_TRUE(rules->intro->active_self());
    EXPECT_TRUE(rules->rules->active_self());
    EXPECT_EQ(rules->rulesText->text, RulesHud::rules_line(game.gm().curGoal, game.gm().secTime));

    game.kick_off();
    EXPECT_FALSE(rules->rules->active_self()) << "the card has left";
    EXPECT_FALSE(rules->goldenGoal->active_self());
    // A tie as the clock runs out: play goes on, the next goal wins.
    game.gm().scorePlayer = game.gm().scoreEnemy = 1;
    game.gm().currenttime = 0.05f;
    game.frames(5);
    ASSERT_FALSE(game.gm().stopGame);
    EXPECT_TRUE(rules->goldenGoal->active_self());
    game.gm().scorePlayer = 2;
    game.frames(2);
    EXPECT_FALSE(rules->goldenGoal->active_self());
}

TEST(RulesHud, TheHoldBarSaysWhatItDoesTheFirstTimeItShows) {
    test::ShippedGame game({{"tutNum", 5}});
    game.kick_off();
    const auto* rules = game.world.find_object_of_type<RulesHud>();
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(rules->holdPanel, nullptr);
    // Nobody holds the ball, so only this test shows and hides the hold timer.
    Ball& ball = *game.gm().ball;
    ball.inPlayer = ball.inEnemy = false;
    ball.playerOut = true;
    ball.transform().set_position({0.0f, 0.0f, -3.0f});
    rules->holdPanel->set_active(false);
    game.frames(1);
    EXPECT_FALSE(rules->holdHint->active_self());
    rules->holdPanel->set_active(true);
    game.frames(1);
    EXPECT_TRUE(rules->holdHint->active_self()) << "the first time";
    rules->holdPanel->set_active(false);
    game.frames(1);
    EXPECT_FALSE(rules->holdHint->active_self());
    rules->holdPanel->set_active(true);
    game.frames(1);
    EXPECT_FALSE(rules->holdHint->active_self()) << "once is enough";
}
