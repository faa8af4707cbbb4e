/*
 * Builds level templates whose five blocks differ in z and in the renderers they carry, starts a
 * game on them and compares the first material colour of those renderers with the match's
 * curColor. In a regular match the blocks with z above zero must take that colour, while the rest
 * stay white. The tutorial and level lists share one block builder, so a different result in the
 * tutorial comes from the mode and not from the props.
 */
#include "game/props/BlockColor.hpp"

#include "game/support/GameScene.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"

#include <gtest/gtest.h>

using test::Game;

namespace {

// Only the skinned renderers are set to this white; the checks on plain ones rely on a new
// MeshRenderer's first material already having it.
const engine::Color designed{1.0f, 1.0f, 1.0f, 1.0f};

// A block of the level copy at (x, 0, z): renderers of its own in `renders`, a skinned one if asked.
void add_block(engine::World& world, engine::GameObject& root, const std::string& name, float z, int renders,
               bool skinned) {
    engine::GameObject& block = world.create_object(name, &root);
    block.set_tag("Block");
    block.transform().set_local_position({1.0f, 0.0f, z});
    auto& paint = block.add_component<BlockColor>();
    for (int i = 0; i < renders; ++i)
        paint.renders.push_back(&world.create_object("Part", &block).add_component<engine::MeshRenderer>());
    if (skinned) {
        paint.skinRender = &world.create_object("Skin", &block).add_component<engine::SkinnedMeshRenderer>();
        paint.skinRender->materials[0].color = designed;
    }
}

test::TemplateLists blocks_level() {
    test::TemplateLists lists = test::standard_lists(0, 0);
    auto blocks = [](engine::World& world, engine::GameObject& root) {
        add_block(world, root, "Near", -2.0f, 1, false);
        add_block(world, root, "Centre", 0.0f, 1, true);
        add_block(world, root, "Far", 2.0f, 2, false);
        add_block(world, root, "FarSkinOnly", 3.0f, 0, true);
        add_block(world, root, "FarBoth", 4.0f, 1, true);
    };
    lists.tutorial.push_back(test::level_template("T0", 1.0f, blocks));
    lists.levels.push_back(test::level_template("L0", 1.0f, blocks));
    return lists;
}

// Lists the colours of `renders` first and the skin's last, so FarBoth gives two entries and
// FarSkinOnly one. The block must exist and carry a BlockColor, as neither lookup is checked.
std::vector<engine::Color> colours_of(const engine::GameObject& level, const std::string& block) {
    std::vector<engine::Color> out;
    const BlockColor& paint = *level.find_child(block)->get_component<BlockColor>();
    for (const engine::MeshRenderer* renderer : paint.renders)
        out.push_back(renderer->materials[0].color);
    if (paint.skinRender)
        out.push_back(paint.skinRender->materials[0].color);
    return out;
}

} // namespace

TEST(BlockColor, PaintsOnlyPropsOnTheOpponentsHalf) {
    Game game({{"tutNum", 5}}, blocks_level());
    const engine::Color side = game.scene.match->curColor;
    // If the drawn colour were white, painted and unpainted blocks would look the same and the
    // checks below would prove nothing.
    ASSERT_NE(side, designed);
    const engine::GameObject& level = *game.scene.levels->currentLvl;
    using Colours = std::vector<engine::Color>;
    EXPECT_EQ(colours_of(level, "Near"), (Colours{designed}));
    EXPECT_EQ(colours_of(level, "Centre"), (Colours{designed, designed})); // the centre line is not theirs
    EXPECT_EQ(colours_of(level, "Far"), (Colours{side, side}));
    EXPECT_EQ(colours_of(level, "FarSkinOnly"), (Colours{side}));
    EXPECT_EQ(colours_of(level, "FarBoth"), (Colours{side, side}));
}

TEST(BlockColor, TutorialPropsKeepTheirDesign) {
    Game game({}, blocks_level());
    ASSERT_TRUE(game.scene.match->tutorialMode);
    const engine::GameObject& level = *game.scene.levels->currentLvl;
    EXPECT_EQ(colours_of(level, "Far"), (std::vector<engine::Color>{designed, designed}));
}

// Each copy is painted with the colour drawn at its own reset.
TEST(BlockColor, TheNextMatchsCopyTakesTheNewColour) {
    test::TemplateLists lists = blocks_level();
    // A second identical template, so the match after the first finds a "Far" block there too.
    lists.levels.push_back(lists.levels[0]);
    Game game({{"tutNum", 5}}, lists, {}, 5);
    // The colour is read again on each pass, before next_level: six passes check the starting
    // match and the five that follow it.
    for (int match = 0; match < 6; ++match) {
        SCOPED_TRACE(match);
        const engine::Color side = game.scene.match->curColor;
        EXPECT_EQ(colours_of(*game.scene.levels->currentLvl, "Far")[0], side);
        game.next_level();
    }
}
