// The smoke under the player's character and the opponent on every shipped template: a knock-out hides
// it and the recovery shows it again, and a few seconds later it looks as it did before the knock-out.

#include "game/support/ShippedGame.hpp"
#include "platform/graphics/ParticleEffect.hpp"

#include <gtest/gtest.h>

namespace {

// What the player sees of a smoke object: an effect that is shown and still playing.
bool smoking(const engine::GameObject* smoke) {
    const auto* effect = smoke ? smoke->get_component<engine::ParticleEffect>() : nullptr;
    return effect && smoke->active_in_hierarchy() && effect->is_active_and_enabled() && effect->is_playing();
}

// What a bomb blast does to a character's smoke and state (the push is left out: it does not matter here).
template <class Character> void knock_out(Character& character) {
    character.smoke->set_active(false);
    character.outThis = true;
    character.fireballExpPos = character.transform().position();
}

} // namespace

TEST(KnockOutSmoke, LooksTheSameBeforeAndAfterAKnockOutOnEveryTemplate) {
    const test::GameAssets assets;
    std::vector<std::map<std::string, int>> stores;
    for (std::size_t i = 0; i < assets.files("levels").size(); ++i)
        stores.push_back({{"tutNum", 5}, {"lvlCount", static_cast<int>(i)}});
    for (const int step : {0, 2, 3, 4}) // the steps with a tutorial template
        stores.push_back({{"tutNum", step}});

    for (const auto& store : stores) {
        test::ShippedGame game(store);
        SCOPED_TRACE(game.levels().currentLvl->name());
        PlayerController& player = *game.gm().player;
        EnemyController& enemy = *game.gm().enemy;
        ASSERT_NE(player.smoke, nullptr);
        ASSERT_NE(enemy.smoke, nullptr);
        const bool player_before = smoking(player.smoke);
        const bool enemy_before = smoking(enemy.smoke);

        knock_out(player);
        knock_out(enemy);
        game.frames(5 * 60 + 2);
        ASSERT_FALSE(player.outThis);
        ASSERT_FALSE(enemy.outThis);
        EXPECT_TRUE(player.smoke->active_self()); // the recovery shows it again
        EXPECT_TRUE(enemy.smoke->active_self());
        game.frames(3 * 60);
        EXPECT_EQ(smoking(player.smoke), player_before);
        EXPECT_EQ(smoking(enemy.smoke), enemy_before);
    }
}
