#include "platform/graphics/LookTable.hpp"

#include <gtest/gtest.h>

namespace {

// A sprite's style: its own name first, else the longest listed start of it, else none.
TEST(LookTable, ASpriteTakesItsOwnStyleElseTheLongestStartOfItsName) {
    engine::LookTable table;
    table.sprites["mark_big"].roundness = 1.0f;
    table.sprite_prefixes["mark"].roundness = 2.0f;
    table.sprite_prefixes["mark_b"].roundness = 3.0f;
    table.sprite_prefixes["m"].roundness = 4.0f;
    const std::pair<const char*, float> cases[] = {
        {"mark_big", 1.0f}, {"mark_bold", 3.0f}, {"mark_x", 2.0f}, {"mark", 2.0f},
        {"moon", 4.0f},     {"", -1.0f},         {"star", -1.0f},
    };
    for (const auto& [name, roundness] : cases) {
        SCOPED_TRACE(name);
        const engine::SpriteStyle* style = table.sprite(name);
        EXPECT_EQ(style ? style->roundness : -1.0f, roundness);
    }
}

// A lit object's finish: its own name's, else the longest listed start of it; a box the table does not
// name takes the box finish, any other shape none.
TEST(LookTable, ASurfaceTakesItsOwnFinishElseTheLongestStartElseTheBoxFinish) {
    engine::LookTable table;
    table.surfaces["Pitch"].grain = 1.0f;
    table.surface_prefixes["Wall"].grain = 2.0f;
    table.surface_prefixes["WallEnd"].grain = 3.0f;
    table.box_surface.grain = 4.0f;
    struct Case {
        const char* name;
        bool box;
        float grain; // -1: a plain surface
    };
    for (const Case& c :
         {Case{"Pitch", true, 1.0f}, Case{"PitchPlayer", true, 4.0f}, Case{"WallLeft", true, 2.0f},
          Case{"WallEndEnemyLeft", true, 3.0f}, Case{"Crate", true, 4.0f}, Case{"Crate", false, -1.0f},
          Case{"Wall", false, 2.0f}}) {
        SCOPED_TRACE(c.name);
        const engine::SurfaceLook* look = table.surface(c.name, c.box);
        EXPECT_EQ(look ? look->grain : -1.0f, c.grain);
    }
}

// A warning goes round an object whose own name or whose parent's starts with a listed start: a bomb's
// mesh is a child of the bomb.
TEST(LookTable, AMarkerGoesRoundAnObjectOrTheChildOfOne) {
    engine::LookTable table;
    table.markers["Bomb"].radius = 2.0f;
    EXPECT_NE(table.marker("Bomb01", ""), nullptr);
    EXPECT_NE(table.marker("Mesh", "Bomb02"), nullptr);
    EXPECT_EQ(table.marker("Mesh", "Ball"), nullptr);
    EXPECT_EQ(table.marker("Mesh", ""), nullptr);
}

} // namespace
