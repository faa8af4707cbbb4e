// The player's win animation after a won second part.

#include "game/characters/PlayerController.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

namespace {

void expect_facing_back(const engine::Transform& transform) {
    const glm::vec3 forward = transform.forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
}

} // namespace

TEST(PlayerController, WinMatchAnimTurnsToMinusZAndPlaysTheWinOnce) {
    engine::World world;
    engine::GameObject& character = world.create_object("Player");
    character.transform().set_euler_angles({0.0f, 30.0f, 0.0f});
    auto& player = character.add_component<PlayerController>();
    engine::GameObject& model = world.create_object("Model", &character);
    model.transform().set_local_rotation(engine::from_euler({0.0f, 90.0f, 0.0f}));
    player.anim = &model.add_component<engine::Animator>();

    player.WinMatchAnim();
    expect_facing_back(character.transform());
    expect_facing_back(model.transform()); // the model's world rotation, not added to its parent's
    EXPECT_TRUE(player.anim->apply_root_motion);
    EXPECT_EQ(player.anim->pending_triggers("win"), 1);
    EXPECT_TRUE(player.winAnim);

    character.transform().set_euler_angles({0.0f, 0.0f, 0.0f});
    player.WinMatchAnim();
    EXPECT_EQ(player.anim->pending_triggers("win"), 1);
    EXPECT_NEAR(character.transform().forward().z, 1.0f, 1e-5f) << "a second call does nothing";
}

TEST(PlayerController, WinMatchAnimWithoutAnAnimatorStillTurns) {
    engine::World world;
    auto& player = world.create_object("Player").add_component<PlayerController>();
    player.WinMatchAnim();
    expect_facing_back(player.transform());
    EXPECT_TRUE(player.winAnim);
}
