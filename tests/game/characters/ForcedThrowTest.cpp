// The hold timer's forced throw on a shipped template, with nobody touching the screen: the ball leaves
// the character as a released one does, instead of being caught straight back by nearness.

#include "game/support/ShippedGame.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <gtest/gtest.h>

TEST(ForcedThrow, AnIdlePlayersBallLeavesLikeAReleasedOne) {
    test::ShippedGame game({{"tutNum", 5}, {"lvlCount", 1}});
    game.kick_off();
    GameManager& gm = game.gm();
    Ball& ball = *gm.ball;
    PlayerController& player = *gm.player;
    // The player kicks off holding the ball; the hold timer runs out after about 7.5 s.
    int frames = 0;
    while (ball.inPlayer && frames < 10 * 60) {
        game.world.tick();
        ++frames;
    }
    ASSERT_FALSE(ball.inPlayer) << "the hold timer throws the ball";
    EXPECT_TRUE(gm.hitTimeOut);
    EXPECT_FALSE(player.inBall) << "the next catch counts toward the fireball again";

    // It flies off at once; 0.2 s on the character may catch by nearness again, its body dynamic, as
    // after a release (a rebound may bring the ball back to it later).
    float farthest = 0.0f;
    int held_again = 0;
    for (int frame = 0; frame < 13; ++frame) {
        game.world.tick();
        held_again += ball.inPlayer;
        farthest =
            std::max(farthest, glm::distance(ball.transform().position(), player.transform().position()));
    }
    EXPECT_EQ(held_again, 0);
    EXPECT_GT(farthest, 3.0f);
    EXPECT_FALSE(ball.playerOut);
    EXPECT_FALSE(player.rb->is_kinematic());
}
