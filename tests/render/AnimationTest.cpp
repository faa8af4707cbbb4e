#include "platform/core/World.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/render/AnimationPlayer.hpp"
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest.h>

using engine::AnimationPlayer;
using engine::AnimationSet;
using engine::Animator;
using engine::BannerClip;
using engine::BannerMotion;
using engine::HumanoidMotion;
using engine::Joint;
using engine::World;

namespace {

float angle_of(const engine::HumanoidPose& pose, Joint joint) {
    return glm::angle(pose.rotation[static_cast<std::size_t>(joint)]);
}

// The countdown shows 3, 2, 1 over its two seconds, each number in its own third, then nothing.
TEST(BannerMotion, CountsDownThreeTwoOneOverTwoSeconds) {
    struct Case {
        float at;
        int number;
    };
    for (const Case c : {Case{0.05f, 3}, Case{0.6f, 3}, Case{0.7f, 2}, Case{1.3f, 2}, Case{1.4f, 1},
                         Case{1.95f, 1}, Case{2.05f, 0}}) {
        BannerMotion banner;
        banner.play(BannerClip::Start);
        banner.advance(c.at, false);
        EXPECT_EQ(banner.motion().countdown, c.number) << "at " << c.at;
    }
    // Each number pops: larger when it appears than when it has settled.
    BannerMotion banner;
    banner.play(BannerClip::Start);
    banner.advance(0.01f, false);
    const float appearing = banner.motion().countdown_scale;
    banner.advance(0.4f, false);
    EXPECT_GT(appearing, banner.motion().countdown_scale + 0.3f);
}

TEST(BannerMotion, PauseHoldsTheClip) {
    BannerMotion banner;
    banner.play(BannerClip::Start);
    banner.advance(0.5f, false);
    banner.advance(5.0f, true);
    EXPECT_EQ(banner.motion().countdown, 3);
    banner.play(BannerClip::Goal);
    banner.advance(0.05f, false);
    const float early = banner.motion().scale;
    banner.advance(BannerMotion::pop_seconds, false);
    EXPECT_LT(early, 0.9f);
    EXPECT_NEAR(banner.motion().scale, 1.0f, 1e-3f);
    EXPECT_EQ(banner.motion().countdown, 0);
}

TEST(HumanoidMotion, ActionsPlayOnceFromTheirTrigger) {
    HumanoidMotion motion;
    const float rest_arm = angle_of(motion.pose(), Joint::UpperArmRight);
    motion.advance({.hit = true}, 0.0f);
    motion.advance({}, HumanoidMotion::throw_seconds * 0.4f);
    EXPECT_GT(angle_of(motion.pose(), Joint::UpperArmRight), rest_arm + 1.5f); // the arm is up
    motion.advance({}, HumanoidMotion::throw_seconds);
    EXPECT_LT(motion.throw_time(), 0.0f);
    EXPECT_NEAR(angle_of(motion.pose(), Joint::UpperArmRight), rest_arm, 1e-3f);

    motion.advance({.win = true}, 0.0f);
    motion.advance({}, HumanoidMotion::jump_seconds / 6.0f); // the top of the first hop
    EXPECT_GT(motion.pose().root_offset.y, 0.3f);

    motion.advance({.fly = true}, 0.0f);
    motion.advance({}, HumanoidMotion::tumble_seconds * 0.5f);
    EXPECT_GT(glm::angle(motion.pose().root_rotation), 2.0f); // upside down, mid-flip
}

TEST(HumanoidMotion, RunningSwingsTheLegsAndStandingStillStops) {
    HumanoidMotion motion;
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        motion.advance({.run = true}, 1.0f / 60.0f);
        widest = std::max(widest, angle_of(motion.pose(), Joint::ThighLeft));
    }
    EXPECT_GT(widest, 0.5f);
    for (int i = 0; i < 60; ++i)
        motion.advance({.run = false}, 1.0f / 60.0f);
    EXPECT_LT(angle_of(motion.pose(), Joint::ThighLeft), 0.02f);
}

class AnimationPlayerTest : public testing::Test {
protected:
    World world;
    AnimationPlayer player;
};

TEST_F(AnimationPlayerTest, PicksTheAnimationsFromTheControllerOrWhatTheObjectDraws) {
    auto& named = world.create_object("Named").add_component<Animator>();
    named.controller = "hint";
    engine::GameObject& character = world.create_object("Character");
    auto& body_anim = character.add_component<Animator>();
    world.create_object("Model", &character).add_component<engine::SkinnedMeshRenderer>();
    engine::GameObject& banner = world.create_object("Banner");
    banner.add_component<engine::RectTransform>();
    auto& banner_anim = banner.add_component<Animator>();
    auto& goal_anim = world.create_object("Goal").add_component<Animator>();
    EXPECT_EQ(AnimationPlayer::set_of(named), AnimationSet::Hint);
    EXPECT_EQ(AnimationPlayer::set_of(body_anim), AnimationSet::Humanoid);
    EXPECT_EQ(AnimationPlayer::set_of(banner_anim), AnimationSet::Banner);
    EXPECT_EQ(AnimationPlayer::set_of(goal_anim), AnimationSet::Pulse);
}

// Triggers are the presentation's to take, one firing per frame; a disabled animator keeps them.
TEST_F(AnimationPlayerTest, TakesTriggersOfEnabledAnimatorsOnly) {
    engine::GameObject& banner = world.create_object("Banner");
    banner.add_component<engine::RectTransform>();
    auto& anim = banner.add_component<Animator>();
    anim.set_trigger("start");
    anim.set_trigger("unknown");
    world.tick();
    player.advance(world);
    EXPECT_EQ(anim.pending_triggers("start"), 0);
    EXPECT_EQ(anim.pending_triggers("unknown"), 1); // not one this animation set plays
    EXPECT_EQ(player.ui_motion(banner).countdown, 3);

    anim.set_enabled(false);
    anim.set_trigger("goal");
    world.tick();
    player.advance(world);
    EXPECT_EQ(anim.pending_triggers("goal"), 1);
}

TEST_F(AnimationPlayerTest, PosesACharacterFromTheAnimatorAboveItsModel) {
    engine::GameObject& character = world.create_object("Character");
    auto& anim = character.add_component<Animator>();
    engine::GameObject& model = world.create_object("Model", &character);
    model.add_component<engine::SkinnedMeshRenderer>();
    anim.set_trigger("win");
    for (int i = 0; i < 16; ++i) {
        world.tick();
        player.advance(world);
    }
    EXPECT_GT(player.humanoid_pose(model).root_offset.y, 0.2f);
    EXPECT_EQ(player.humanoid_pose(world.create_object("Stranger")).root_offset.y, 0.0f);
}

} // namespace
