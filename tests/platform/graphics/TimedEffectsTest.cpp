/*
 * Steps worlds frame by frame to check two components that live on game time: a trail that notes
 * where its object has been and drops points by age or by number, and a particle effect that runs
 * for a set duration. The tests count in frames, with a tick advancing the clock by a sixtieth of
 * a second at normal time scale. Positions are set before the tick, which is when the trail notes
 * them.
 */
#include "platform/core/World.hpp"
#include "platform/graphics/ParticleEffect.hpp"
#include "platform/graphics/TrailRenderer.hpp"

#include <gtest/gtest.h>

using engine::ParticleEffect;
using engine::TrailRenderer;
using engine::World;

namespace {

void run_frames(World& world, int frames) {
    for (int i = 0; i < frames; ++i)
        world.tick();
}

} // namespace

TEST(TrailRenderer, NotesPointsAsItsObjectMovesAndForgetsOldOnes) {
    World world;
    auto& ball = world.create_object("Ball");
    auto& trail = ball.add_component<TrailRenderer>();
    trail.time = 0.25f;
    // Sixty frames are one second, four times the trail's length, so early points have already
    // been dropped by the end.
    for (int i = 0; i < 60; ++i) {
        ball.transform().set_position({0.0f, 0.0f, 0.2f * static_cast<float>(i)});
        world.tick();
    }
    // A quarter second of points at one a frame, oldest first, the newest where the ball is.
    EXPECT_NEAR(static_cast<double>(trail.point_count()), 15.0, 1.0);
    EXPECT_LT(trail.point(0).position.z, trail.point(1).position.z);
    EXPECT_EQ(trail.point(trail.point_count() - 1).position, ball.transform().position());
    EXPECT_GE(trail.point(0).time, world.time().time - trail.time - 1e-6);

    // Standing still adds nothing; the points age out down to the one where the ball stands.
    run_frames(world, 30);
    // Thirty frames last 0.5 s, twice the trail's time, so the points from the movement are gone.
    ASSERT_EQ(trail.point_count(), 1u);
    EXPECT_EQ(trail.point(0).position, ball.transform().position());
}

TEST(TrailRenderer, StartsAfreshWhenEnabledAndNotesNothingWhileNotEmitting) {
    World world;
    auto& ball = world.create_object("Ball");
    auto& trail = ball.add_component<TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        ball.transform().set_position({static_cast<float>(i), 0.0f, 0.0f});
        world.tick();
    }
    ASSERT_EQ(trail.point_count(), 5u);
    trail.set_enabled(false);
    // The jump happens while the trail is off. Enabling it clears the old points, so no stretch is
    // left from x = 4 to x = 50.
    ball.transform().set_position({50.0f, 0.0f, 0.0f}); // through a portal
    trail.set_enabled(true);
    EXPECT_EQ(trail.point_count(), 0u);
    world.tick();
    ASSERT_EQ(trail.point_count(), 1u);
    EXPECT_EQ(trail.point(0).position.x, 50.0f);

    // Unlike disabling and enabling again, this keeps the points already noted and only stops new
    // ones.
    trail.emitting = false;
    ball.transform().set_position({60.0f, 0.0f, 0.0f});
    world.tick();
    EXPECT_EQ(trail.point_count(), 1u);
}

TEST(TrailRenderer, AFastObjectKeepsTheNewestPoints) {
    World world;
    auto& ball = world.create_object("Ball");
    auto& trail = ball.add_component<TrailRenderer>();
    // A hundred frames last about 1.7 s, so no point grows old enough to drop and only the limit
    // on their number can remove any.
    trail.time = 10.0f;
    for (int i = 0; i < 100; ++i) {
        ball.transform().set_position({static_cast<float>(i), 0.0f, 0.0f});
        world.tick();
    }
    ASSERT_EQ(trail.point_count(), TrailRenderer::max_points);
    // One point is noted at each whole x from 0 to 99, so the oldest one kept is at 100 minus the
    // limit.
    EXPECT_EQ(trail.point(0).position.x, static_cast<float>(100 - TrailRenderer::max_points));
    EXPECT_EQ(trail.point(TrailRenderer::max_points - 1).position.x, 99.0f);
}

TEST(ParticleEffect, PlaysWhenShownForItsDurationInGameTime) {
    World world;
    auto& confetti = world.create_object("playerConfity");
    // Hidden before the effect is added, so that adding it does not start it.
    confetti.set_active(false);
    auto& effect = confetti.add_component<ParticleEffect>();
    effect.duration = 0.5f;
    EXPECT_FALSE(effect.is_playing());

    confetti.set_active(true);
    EXPECT_TRUE(effect.is_playing());
    world.set_time_scale(0.5f);
    run_frames(world, 59); // 0.49 s of game time
    EXPECT_TRUE(effect.is_playing());
    // The total is now 61 frames at half speed, 61 / 120 or about 0.508 s, just past the duration
    // of 0.5.
    run_frames(world, 2);
    EXPECT_FALSE(effect.is_playing());
    // The elapsed time stops at the duration and does not keep the overshoot.
    EXPECT_EQ(effect.elapsed(), effect.duration);

    // Hiding stops it; showing again starts from the beginning.
    effect.play();
    // Moves the elapsed time off zero, so that the zero found after showing again proves a
    // restart.
    world.tick();
    confetti.set_active(false);
    EXPECT_FALSE(effect.is_playing());
    confetti.set_active(true);
    EXPECT_TRUE(effect.is_playing());
    EXPECT_EQ(effect.elapsed(), 0.0f);
}

TEST(ParticleEffect, ALoopingEffectPlaysOnUntilStopped) {
    World world;
    auto& effect = world.create_object("fireBallVFX").add_component<ParticleEffect>();
    effect.kind = "fireball";
    effect.looping = true;
    effect.duration = 0.2f;
    // A hundred frames are about 1.67 s, over eight rounds of 0.2 s, so the elapsed time must have
    // wrapped to stay below the duration.
    run_frames(world, 100);
    EXPECT_TRUE(effect.is_playing());
    EXPECT_LT(effect.elapsed(), effect.duration);
    effect.stop();
    world.tick();
    EXPECT_FALSE(effect.is_playing());
}
