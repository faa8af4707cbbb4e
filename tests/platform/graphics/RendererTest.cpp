/*
 * Checks that a material colour belongs to one renderer, whether the renderers come from the same
 * prefab or start from the same defaults, and that naming a slot that does not exist fails without
 * side effects. Colours are changed through set_color, which reports success, and read back
 * through material, which gives null for a missing slot.
 */
#include "platform/core/World.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"

#include <gtest/gtest.h>

using engine::Color;
using engine::MeshRenderer;
using engine::Prefab;
using engine::SkinnedMeshRenderer;
using engine::World;

namespace {

// A block as a level template describes it: one red material.
class BlockTemplate : public Prefab {
public:
    engine::GameObject& build(World& world, engine::GameObject* parent) const override {
        auto& block = world.create_object("Block", parent);
        // Slot 0 can be used at once because a new MeshRenderer starts with one material.
        block.add_component<MeshRenderer>().materials[0].color = Color(1, 0, 0, 1);
        return block;
    }
};

} // namespace

TEST(Renderer, RecolouringOneCopyLeavesTheOthersAlone) {
    World world;
    const BlockTemplate block;
    auto* a = world.instantiate(block).get_component<MeshRenderer>();
    auto* b = world.instantiate(block).get_component<MeshRenderer>();
    ASSERT_TRUE(a->set_color(0, Color(0, 0, 1, 1)));
    EXPECT_EQ(a->material(0)->color, Color(0, 0, 1, 1));
    EXPECT_EQ(b->material(0)->color, Color(1, 0, 0, 1));

    auto& body = world.create_object("Body").add_component<SkinnedMeshRenderer>();
    auto& other = world.create_object("Other").add_component<SkinnedMeshRenderer>();
    ASSERT_EQ(body.materials.size(), SkinnedMeshRenderer::humanoid_slots);
    // Read before the first body is recoloured, so the later comparison is with the untouched
    // default.
    const Color shirt = other.material(5)->color;
    body.set_color(5, Color(0, 1, 0, 1));
    body.set_color(1, Color(0, 1, 0, 1));
    EXPECT_EQ(body.material(5)->color, Color(0, 1, 0, 1));
    EXPECT_EQ(other.material(5)->color, shirt);
    EXPECT_NE(other.material(1)->color, Color(0, 1, 0, 1));
}

TEST(Renderer, AMissingSlotChangesNothingAndIsLogged) {
    World world;
    world.log().set_echo(false);
    auto& cap = world.create_object("Cap").add_component<MeshRenderer>();
    EXPECT_FALSE(cap.set_color(5, Color(0, 1, 0, 1)));
    EXPECT_EQ(cap.material(5), nullptr);
    EXPECT_EQ(cap.materials.size(), 1u);
    // Two calls named the missing slot, yet the log holds a single line.
    ASSERT_EQ(world.log().recent().size(), 1u);
    EXPECT_EQ(world.log().recent()[0], "MeshRenderer on Cap has no material slot 5");
}
