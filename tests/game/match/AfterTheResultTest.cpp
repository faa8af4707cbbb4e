// Between a match's result and the next match the ball is the physics world's, pushed by the last goal's
// force: the score stays what the result says, and the ball stays inside the arena however long the
// result stands.

#include "game/support/ShippedGame.hpp"
#include "platform/physics/ConstantForce.hpp"

#include <cmath>
#include <gtest/gtest.h>

using test::ShippedGame;

TEST(AfterTheResult, TheScoreIsFinalAndThePushedBallStaysInTheArena) {
    struct Case {
        const char* what;
        float z;     // where the ball flies when the clock runs out, all the pitch ahead of its push
        float pushZ; // the last goal's push: toward the opponent's goal (+z) or the player's
    };
    const Case cases[] = {
        {"pushed toward the opponent's goal", -12.0f, 50.0f},
        {"pushed toward the player's goal", 12.0f, -50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedGame game({{"tutNum", 5}, {"lvlCount", 0}});
        game.kick_off();
        GameManager& match = game.gm();
        Ball* ball = match.ball;
        ASSERT_TRUE(ball && ball->cf);
        // Flying loose toward the goal mouth, clear of the blocks, while the clock runs out on a lost
        // match; the loss waits on its panel until the player restarts.
        ball->inPlayer = ball->inEnemy = false;
        ball->playerOut = ball->enemyOut = true;
        ball->hitBall = true;
        ball->cf->force = {0.0f, -20.0f, c.pushZ};
        ball->transform().set_position({2.0f, 1.5f, c.z});
        ball->transform().set_rotation(engine::heading_rotation(90.0f));
        match.scorePlayer = 1;
        match.scoreEnemy = 2;
        match.currenttime = 0.01f;
        game.frames(2);
        ASSERT_TRUE(match.stopGame && match.matchOver);

        for (int frame = 0; frame < 20 * 60; ++frame) {
            game.frames(1);
            ASSERT_EQ(match.ball, ball) << "the loss waits for the player";
            const glm::vec3 p = ball->transform().position();
            ASSERT_TRUE(std::abs(p.x) <= 8.0f && std::abs(p.z) <= 16.2f && p.y > -0.05f)
                << "frame " << frame << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
            ASSERT_EQ(match.scorePlayer, 1) << "frame " << frame;
            ASSERT_EQ(match.scoreEnemy, 2) << "frame " << frame;
        }
    }
}
