#include "platform/render/FigureKit.hpp"

#include "game/looks/GameLooks.hpp"
#include "platform/core/World.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const glm::vec4 pitch{0.3f, 0.62f, 0.36f, 1.0f};

// The hue angle of a colour in linear light, where a shade is the same hue.
float hue(const glm::vec4& srgb) {
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const float r = linear(srgb.r), g = linear(srgb.g), b = linear(srgb.b);
    return std::atan2(std::sqrt(3.0f) * (g - b), 2.0f * r - g - b);
}

} // namespace

// Every arena colour the game draws, and a few more: the shirt ends at least the gap away from the pitch
// in lightness, on the side it leaned to, hue and alpha kept; one already far enough stays as it was.
TEST(FigureKit, AShirtIsKeptTheGapLighterOrDarkerThanTheGround) {
    constexpr float gap = 22.0f;
    const glm::vec4 colors[] = {{0.92f, 0.26f, 0.24f, 1},   {1, 0.55f, 0.12f, 1},    {0.62f, 0.3f, 0.9f, 1},
                                {0.95f, 0.3f, 0.6f, 1},     {0.2f, 0.75f, 0.45f, 1}, {0.95f, 0.8f, 0.15f, 1},
                                {0.55f, 0.6f, 0.68f, 0.5f}, {0.3f, 0.62f, 0.36f, 1}, {0.05f, 0.05f, 0.4f, 1}};
    const float ground = engine::lightness(pitch);
    for (const glm::vec4& color : colors) {
        SCOPED_TRACE(testing::Message() << color.r << " " << color.g << " " << color.b);
        const glm::vec4 kept = engine::kept_from_ground(color, pitch, gap);
        const float before = engine::lightness(color) - ground;
        const float after = engine::lightness(kept) - ground;
        EXPECT_GE(std::abs(after), gap - 0.1f);
        EXPECT_EQ(after > 0.0f, before > 0.0f) << "moved across the ground's lightness";
        EXPECT_EQ(kept.a, color.a);
        if (std::abs(before) >= gap) {
            EXPECT_EQ(kept, color);
        } else if (color != pitch) {
            EXPECT_NEAR(hue(kept), hue(color), 0.02f);
        }
    }
    EXPECT_EQ(engine::kept_from_ground(colors[0], pitch, 0.0f), colors[0]) << "no gap asked for";
}

// The game's sides: a character's model, however deep, wears its side's kit; a helper renamed to its side
// takes that side's; a figure of neither side wears none.
TEST(FigureKit, AFigureWearsTheKitOfItsOwnOrItsNearestListedAncestorsName) {
    const engine::LookTable looks = game_looks();
    engine::World world;
    engine::GameObject& enemy = world.create_object("Enemy");
    engine::GameObject& model = world.create_object("Model");
    model.set_parent(&enemy);
    engine::GameObject& helper = world.create_object("PlayerHelper");
    engine::GameObject& fan = world.create_object("Fan");

    const engine::KitLook* theirs = engine::kit_of(looks, model);
    const engine::KitLook* ours = engine::kit_of(looks, helper);
    ASSERT_TRUE(theirs && ours);
    EXPECT_NE(theirs->pattern, ours->pattern) << "the sides differ in pattern, not only colour";
    EXPECT_EQ(engine::kit_of(looks, enemy), theirs);
    EXPECT_EQ(engine::kit_of(looks, fan), nullptr);
}
