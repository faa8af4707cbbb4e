#pragma once
// The game scene of the shipped assets, loaded in the process from a store holding `prefs`, its first
// frame run: the level manager has instantiated the template the progress names and the match is reset.
// For faults that live in the scene or template files themselves.

#include "game/levels/LevelManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/support/TemplateWorld.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace test {

class ShippedGame {
public:
    explicit ShippedGame(const std::map<std::string, int>& prefs, std::uint64_t seed = 7) : world(seed) {
        world.log().set_echo(false);
        game.assets.attach(world);
        auto& store = world.system<engine::Prefs>();
        for (const auto& [key, value] : prefs)
            store.set_int(key, value);
        EXPECT_TRUE(world.load_scene("game"));
        world.tick();
    }

    GameManager& gm() const { return *GameManager::instance; }
    LevelManager& levels() const { return *LevelManager::instance; }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.tick();
    }
    // From the start panel through the countdown into play.
    void kick_off() {
        gm().StartGame();
        frames(121);
    }

    GameAssets game; // outlives the world attached to it
    engine::World world;
};

} // namespace test
