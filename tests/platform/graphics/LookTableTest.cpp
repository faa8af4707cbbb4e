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

} // namespace
