// Stars on the shipped game scene: a level won through both its parts keeps its stars and time under its
// level number and lights them on the win panel one after another; a won part 1 or a lost match keeps
// nothing, and the stars never move the progress.

#include "game/levels/LevelStars.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using test::ShippedGame;

namespace {

void decide(ShippedGame& game, bool byPlayer, int conceded = 0) {
    GameManager& gm = game.gm();
    gm.scoreEnemy = conceded;
    gm.Goal();
    (byPlayer ? gm.scorePlayer : gm.scoreEnemy) = gm.curGoal;
    gm.Score();
    game.frames(2);
}

engine::Prefs& store(ShippedGame& game) {
    return game.world.system<engine::Prefs>();
}

} // namespace

TEST(WinStars, ALevelWonThroughBothPartsKeepsAndShowsItsStars) {
    ShippedGame game({{"tutNum", 5}, {"lvlNum", 3}, {"lvlCount", 4}, {"partLvl", 1}});
    game.kick_off();
    game.frames(600); // ten seconds of play
    decide(game, true);
    EXPECT_EQ(level_stars::read_best(store(game), 3).stars, 0) << "part 1 alone earns nothing";
    EXPECT_NEAR(game.gm().part1_seconds(), 10.0f, 0.1f);

    game.frames(90 + 121); // on to part 2 and through its countdown
    ASSERT_EQ(game.levels().partLvl, 2);
    game.frames(300);
    decide(game, true);
    const level_stars::Best best = level_stars::read_best(store(game), 3);
    EXPECT_EQ(best.stars, 3);
    EXPECT_NEAR(best.tenths, 150, 2);
    EXPECT_EQ(game.gm().win_stars().lit(), 0) << "the stars light after the panel shows";
    game.frames(120);
    EXPECT_EQ(game.gm().win_stars().lit(), 3);
    ASSERT_NE(game.gm().win_stars().best_line(), nullptr);
    EXPECT_NE(game.gm().win_stars().best_line()->text.find("BEST: 3 STARS, 0:15."), std::string::npos);
    EXPECT_FALSE(game.gm().win_stars().new_best_mark()->is_active_and_enabled())
        << "a first win beats no record";
    EXPECT_EQ(store(game).get_int("lvlNum"), 3);
    EXPECT_EQ(store(game).get_int("partLvl"), 2);
}

TEST(WinStars, APart2WonAfterAReloadEarnsNoFastStarAndConcededGoalsCost) {
    ShippedGame game({{"tutNum", 5}, {"lvlNum", 2}, {"lvlCount", 3}, {"partLvl", 2}, {"part1Lvl", 2}});
    game.kick_off();
    decide(game, true, 1);
    EXPECT_EQ(level_stars::read_best(store(game), 2).stars, 1);
    EXPECT_EQ(level_stars::read_best(store(game), 2).tenths, 0);
    EXPECT_FALSE(game.gm().win_stars().new_best_mark()->is_active_and_enabled());
}

TEST(WinStars, ALostLevelKeepsNothing) {
    ShippedGame game({{"tutNum", 5}, {"lvlNum", 2}, {"lvlCount", 3}, {"partLvl", 2}, {"part1Lvl", 2}});
    game.kick_off();
    decide(game, false);
    EXPECT_FALSE(store(game).has_key(level_stars::stars_key(2)));
    EXPECT_EQ(game.gm().win_stars().best_line(), nullptr);
}

TEST(WinStars, BeatingTheLevelsBestIsMarked) {
    ShippedGame game({{"tutNum", 5},
                      {"lvlNum", 2},
                      {"lvlCount", 3},
                      {"partLvl", 2},
                      {"part1Lvl", 2},
                      {level_stars::stars_key(2), 1}});
    game.kick_off();
    decide(game, true);
    EXPECT_EQ(level_stars::read_best(store(game), 2).stars, 2);
    EXPECT_TRUE(game.gm().win_stars().new_best_mark()->is_active_and_enabled());
}
