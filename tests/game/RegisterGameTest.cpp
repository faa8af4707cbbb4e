// The game's registration: data files can create its components and scene controls can call the match
// controller by name.

#include "game/RegisterGame.hpp"

#include "game/support/MatchWorld.hpp"
#include "platform/core/Registry.hpp"

#include <gtest/gtest.h>

using engine::Binding;
using engine::BindingArg;
using test::MatchWorld;

// The loop proves only that each name resolves to a factory; which type a factory makes is checked
// for Bomba alone, further down.
TEST(RegisterGame, DataCanNameTheMatchFlowsComponents) {
    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    register_game_components(components, methods);
    for (const char* name :
         {"GameManager", "Ball", "PlayerController", "EnemyController", "Helpers", "Bomba", "Portal"})
        EXPECT_NE(components.find(name), nullptr) << name;

    engine::World world;
    engine::GameObject& object = world.create_object("Made");
    // The factory attaches to the object it is given and returns a reference to the engine's
    // component type, so casting its address yields null if the name were tied to another class.
    const Bomba* bomb = dynamic_cast<Bomba*>(&(*components.find("Bomba"))(object));
    EXPECT_NE(bomb, nullptr);
}

TEST(RegisterGame, SceneControlsDriveTheMatchByName) {
    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    register_game_components(components, methods);
    MatchWorld game(MatchWorld::regular());
    // A binding targets the game object that holds the match controller, not the controller
    // itself.
    engine::GameObject* target = &game.gm().game_object();

    ASSERT_TRUE(methods.invoke(Binding{target, "StartGame", {}}));
    game.run(2.0);
    game.frames(1);
    // Play must be running before the pause: if stopGame were still true here, the check after
    // PauseGame(true) would pass even if the call had changed nothing.
    ASSERT_FALSE(game.gm().stopGame);
    ASSERT_TRUE(methods.invoke(Binding{target, "PauseGame", {BindingArg{true}}}));
    EXPECT_TRUE(game.gm().stopGame);
    ASSERT_TRUE(methods.invoke(Binding{target, "PauseGame", {BindingArg{false}}}));
    EXPECT_FALSE(game.gm().stopGame);
    ASSERT_TRUE(methods.invoke(Binding{target, "NextLvlCamera", {}}));
    EXPECT_TRUE(game.gm().startMatch);
    // Covers an integer argument, where PauseGame took a bool: 2 has to arrive intact for the flag
    // image to show flag_c.
    ASSERT_TRUE(methods.invoke(Binding{target, "Flagi", {BindingArg{2}}}));
    EXPECT_EQ(game.gm().flagImg->sprite, "flag_c");

    // A binding on an object without a match controller does nothing.
    EXPECT_FALSE(methods.invoke(Binding{&game.world.create_object("Elsewhere"), "StartGame", {}}));
}
