// Fireball charge and bomb wave: the player's catches counted by InstanceBombaFireBall.

#include "game/support/MatchWorld.hpp"

#include <gtest/gtest.h>

using test::LevelOptions;
using test::MatchWorld;
using test::SceneOptions;

namespace {

SceneOptions with_bombs(int bombs) {
    SceneOptions options;
    options.levels[0] = test::code_level("levels/a.json", LevelOptions{.bombs = bombs});
    return options;
}

float meter(const MatchWorld& game) {
    return game.gm().player->fireball_bar->fill_amount();
}

void catch_ball(MatchWorld& game) {
    game.gm().InstanceBombaFireBall(1);
}

bool armed(const Bomba& bomb) {
    return bomb.Mesh->active_self() && bomb.sColl->enabled();
}

} // namespace

TEST(FireballCharge, ThreeCountedCatchesAfterTheFirstMakeAFireball) {
    struct Step {
        int count;
        float meter;
        bool fireBall;
    };
    MatchWorld game(MatchWorld::regular());
    game.kick_off();
    GameManager& gm = game.gm();
    EXPECT_EQ(gm.ballFireBall, -1);
    const Step steps[] = {
        {0, 0.0f, false},  // the kick-off holding
        {1, 0.35f, false}, //
        {2, 0.70f, false}, //
        {0, 0.0f, true},   // the third: emptied in the same call, never a full third step
    };
    for (const Step& step : steps) {
        catch_ball(game);
        EXPECT_EQ(gm.ballFireBall, step.count);
        EXPECT_NEAR(meter(game), step.meter, 1e-5f);
        EXPECT_EQ(gm.ball->fireBall, step.fireBall);
    }

    // While the ball is a fireball, catches change nothing.
    catch_ball(game);
    EXPECT_EQ(gm.ballFireBall, 0);
    EXPECT_EQ(meter(game), 0.0f);

    // The next fireball takes three counted catches again.
    gm.ball->fireBall = false;
    for (int i = 0; i < 2; ++i)
        catch_ball(game);
    EXPECT_NEAR(meter(game), 0.70f, 1e-5f);
    EXPECT_FALSE(gm.ball->fireBall);
    catch_ball(game);
    EXPECT_TRUE(gm.ball->fireBall);
}

TEST(FireballCharge, CatchesWhilePlayIsStoppedDoNotCount) {
    MatchWorld game(MatchWorld::regular());
    GameManager& gm = game.gm();
    const int bombs_to_go = gm.bombaBalls;
    catch_ball(game); // before the countdown
    EXPECT_EQ(gm.ballFireBall, -1);
    game.kick_off();
    catch_ball(game);
    gm.PauseGame(true);
    catch_ball(game);
    EXPECT_EQ(gm.ballFireBall, 0);
    EXPECT_EQ(gm.bombaBalls, bombs_to_go - 1);
}

TEST(FireballCharge, ACatchWhileTheOpponentIsOutEmptiesTheMeterButKeepsTheCount) {
    MatchWorld game(MatchWorld::regular());
    game.kick_off();
    GameManager& gm = game.gm();
    for (int i = 0; i < 3; ++i)
        catch_ball(game);
    ASSERT_EQ(gm.ballFireBall, 2);
    gm.enemy->outThis = true;
    catch_ball(game);
    EXPECT_EQ(gm.ballFireBall, 2);
    EXPECT_EQ(meter(game), 0.0f);
    EXPECT_FALSE(gm.ball->fireBall);

    gm.enemy->outThis = false; // back after its knock-out
    catch_ball(game);
    // The fireball comes at the count, with the meter behind it.
    EXPECT_TRUE(gm.ball->fireBall);
    EXPECT_EQ(gm.ballFireBall, 0);
}

TEST(FireballCharge, TheBombsAppearAtTheSixthCountedCatch) {
    MatchWorld game(MatchWorld::regular(), with_bombs(2));
    GameManager& gm = game.gm();
    game.kick_off(); // more than the half second the bomb list takes
    std::vector<Bomba*> bombs = game.world.find_objects_of_type<Bomba>();
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_EQ(gm.bombas.size(), 2u);
    gm.bombaBalls = bombs[0]->caughtBalls + 1; // as each bomb sets it before its first frame

    for (int i = 1; i <= 5; ++i) {
        catch_ball(game);
        gm.ball->fireBall = false; // keep counting through the fireballs
        EXPECT_FALSE(armed(*bombs[0]) || armed(*bombs[1])) << "catch " << i;
    }
    catch_ball(game);
    EXPECT_TRUE(armed(*bombs[0]));
    EXPECT_TRUE(armed(*bombs[1]));
    EXPECT_EQ(gm.bombaBalls, 0);
}

TEST(FireballCharge, TheWaveAndTheThirdCatchComeInOneCall) {
    MatchWorld game(MatchWorld::regular(), with_bombs(1));
    game.kick_off();
    GameManager& gm = game.gm();
    gm.bombaBalls = 4;
    for (int i = 0; i < 4; ++i)
        catch_ball(game);
    EXPECT_TRUE(armed(*gm.bombas[0]));
    EXPECT_TRUE(gm.ball->fireBall);
}

TEST(FireballCharge, NoWaveBeforeTheBombsAreGathered) {
    MatchWorld game(MatchWorld::regular(), with_bombs(1));
    GameManager& gm = game.gm();
    gm.StartGame();
    gm.stopGame = false; // play released early, inside the half second after the reset
    gm.bombaBalls = 1;
    catch_ball(game);
    EXPECT_TRUE(gm.bombas.empty());
    game.run(0.6);
    EXPECT_EQ(gm.bombas.size(), 1u);
    EXPECT_FALSE(armed(*gm.bombas[0]));
}

TEST(FireballCharge, ADestroyedBombLeavesTheListAndTheWaveSkipsIt) {
    MatchWorld game(MatchWorld::regular(), with_bombs(2));
    game.kick_off();
    GameManager& gm = game.gm();
    ASSERT_EQ(gm.bombas.size(), 2u);
    Bomba* survivor = gm.bombas[1];
    game.world.destroy(gm.bombas[0]->game_object());
    gm.bombaBalls = 1;
    catch_ball(game); // the same frame: the destroyed bomb is still listed, and skipped
    EXPECT_TRUE(armed(*survivor));
    game.frames(1);
    ASSERT_EQ(gm.bombas.size(), 1u);
    EXPECT_EQ(gm.bombas[0], survivor);
}

TEST(FireballCharge, TheNextLevelsBombsReplaceTheDestroyedLevels) {
    MatchWorld game(MatchWorld::regular(), test::every_level(LevelOptions{.enemyHeight = 0.0f, .bombs = 1}));
    game.kick_off();
    GameManager& gm = game.gm();
    ASSERT_EQ(gm.bombas.size(), 1u);
    game.score(true);
    game.frames(1);
    game.run(1.5);
    game.frames(1);
    ASSERT_EQ(game.levels().partLvl, 2);
    EXPECT_TRUE(gm.bombas.empty()) << "the old level's bomb left with its level";
    game.run(0.5);
    ASSERT_EQ(gm.bombas.size(), 1u);
    EXPECT_TRUE(gm.bombas[0]->alive());
}
