#pragma once
// A level template of the game's assets instantiated at the origin, as the level manager does it, in a
// world with the project's physics settings and no match controller (so play runs). The characters stand
// still: their components are switched off before they start.

#include "game/RegisterGame.hpp"
#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/Assets.hpp"
#include "platform/graphics/Builtins.hpp"
#include "platform/physics/RegisterPhysics.hpp"
#include "studio/RegisterStudio.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

// The game's assets folder with registries of everything its files name.
class GameAssets {
public:
    GameAssets() : assets(std::filesystem::path(REBOUND_SOURCE_DIR) / "assets", components, methods) {
        engine::register_builtin_components(components);
        engine::register_physics_components(components);
        register_game_components(components, methods);
        // The scenes' launcher buttons (the pause panel's HOME) are the studio's.
        Morvane::register_studio_components(components, methods);
        engine::DataErrors errors;
        EXPECT_TRUE(assets.load_project(errors));
    }

    // "levels/level_01.json"... every file of a folder of the assets, in name order.
    std::vector<std::string> files(const std::string& folder) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(assets.root() / folder))
            if (entry.path().extension() == ".json")
                found.push_back(folder + "/" + entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    engine::Assets assets;
};

class TemplateWorld {
public:
    TemplateWorld(GameAssets& game, const std::string& file) : world(3) {
        world.log().set_echo(false);
        game.assets.attach(world);
        engine::DataErrors errors;
        const auto level = game.assets.load_template(file, errors);
        EXPECT_NE(level, nullptr) << file << (errors.empty() ? "" : ": " + errors.front().to_string());
        if (!level)
            return;
        root = &world.instantiate(*level, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        for (auto* c : world.find_objects_of_type<PlayerController>())
            c->set_enabled(false);
        for (auto* c : world.find_objects_of_type<EnemyController>())
            c->set_enabled(false);
        for (auto* c : world.find_objects_of_type<Helpers>())
            c->set_enabled(false);
        world.tick(0.02);
        ball = world.find_object_of_type<Ball>();
        player = world.find_object_of_type<PlayerController>();
    }

    // Held at `at` for a frame (its body turns kinematic, as in the player's hands), then thrown along
    // `heading`; nobody catches it afterwards.
    void throw_from(glm::vec3 at, float heading) {
        ball->transform().set_position(at);
        ball->inPlayer = true;
        world.tick(0.02);
        ball->transform().set_rotation(engine::heading_rotation(heading));
        ball->inPlayer = false;
        ball->playerOut = ball->enemyOut = true;
        ball->hitBall = true;
    }

    engine::GameObject* object(const std::string& path) const {
        return root ? root->find_child(path) : nullptr;
    }

    engine::World world;
    engine::GameObject* root = nullptr;
    Ball* ball = nullptr;
    PlayerController* player = nullptr;
};

} // namespace test
