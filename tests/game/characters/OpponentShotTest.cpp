// The opponent's shot with a live ball: one shot waits at a time, and the shot leaves the opponent's reach
// instead of being caught back by the opponent in the frame it was let go.

#include "game/support/BallPitch.hpp"

#include <gtest/gtest.h>

TEST(OpponentShot, OneShotLeavesAndFiresHitOnce) {
    // Catches near the middle of the opponent's half, where the ball lies within its catch distance when
    // the opponent stands on its shooting spot one unit behind it.
    for (const glm::vec3 ball_at : {glm::vec3{0.0f, 0.0f, 3.0f}, glm::vec3{-2.0f, 0.0f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << "ball at " << ball_at.x << ", " << ball_at.z);
        test::BallPitch pitch({.enemyAt = ball_at + glm::vec3{0.3f, 0.0f, 2.0f}});
        EnemyController& enemy = *pitch.enemy;
        enemy.speed = 5.0f;
        enemy.set_enabled(true);
        pitch.play();
        Ball& ball = *pitch.ball;
        ball.falling = false;
        ball.inPlayer = false;
        ball.inEnemy = true;
        ball.transform().set_position(ball_at);

        int held_frames = 0;
        float farthest = 0.0f;
        for (int step = 0; step < 100; ++step) { // 2 s
            pitch.steps(1);
            held_frames += ball.inEnemy;
            EXPECT_LE(enemy.anim->pending_triggers("hit"), 1);
            if (!ball.inEnemy)
                farthest = std::max(farthest,
                                    glm::distance(ball.transform().position(), enemy.transform().position()));
        }
        EXPECT_EQ(enemy.anim->pending_triggers("hit"), 1);
        EXPECT_LT(held_frames, 60) << "the shot goes once the opponent stood behind the ball for 0.7 s";
        EXPECT_GT(farthest, 5.0f) << "the shot leaves the opponent";
    }
}
