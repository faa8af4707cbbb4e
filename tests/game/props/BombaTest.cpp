// Arming a bomb: the one bomb operation the match flow calls.

#include "game/props/Bomba.hpp"

#include "platform/core/World.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <gtest/gtest.h>

TEST(Bomba, ActivateBombaShowsTheModelAndTurnsTheTriggerOn) {
    engine::World world;
    engine::GameObject& object = world.create_object("Bomb");
    auto& bomb = object.add_component<Bomba>();
    bomb.Mesh = &world.create_object("Mesh", &object);
    bomb.Mesh->set_active(false);
    bomb.sColl = &object.add_component<engine::SphereCollider>();
    bomb.sColl->set_enabled(false);

    bomb.ActivateBomba();
    EXPECT_TRUE(bomb.Mesh->active_self());
    EXPECT_TRUE(bomb.sColl->enabled());
}

TEST(Bomba, ActivateBombaSkipsMissingParts) {
    engine::World world;
    auto& bomb = world.create_object("Bomb").add_component<Bomba>();
    bomb.ActivateBomba();
    bomb.Mesh = &world.create_object("Mesh");
    bomb.Mesh->set_active(false);
    bomb.ActivateBomba();
    EXPECT_TRUE(bomb.Mesh->active_self());
}
