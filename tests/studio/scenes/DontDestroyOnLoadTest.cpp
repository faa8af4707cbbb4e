/*
 * Checks that objects marked with the component survive a scene load while the rest of the old
 * scene is destroyed. Scenes come from a small in-memory source, so no files are needed. The load
 * is requested and takes place in the next tick.
 */
#include "studio/scenes/DontDestroyOnLoad.hpp"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;

namespace {

// A scene of one root object with a child.
class OneObjectScene : public engine::SceneData {
public:
    explicit OneObjectScene(std::string root) : m_root(std::move(root)) {}
    void build(World& world) const override { world.create_object("Child", &world.create_object(m_root)); }

private:
    std::string m_root;
};

World& world_with_scenes(World& world) {
    // Answers any scene name with a root called after it, so "title" gives "titleRoot" and the old
    // and new scenes can be told apart.
    world.set_scene_source([](World&, const std::string& name) -> std::shared_ptr<const engine::SceneData> {
        return std::make_shared<OneObjectScene>(name + "Root");
    });
    return world;
}

} // namespace

TEST(DontDestroyOnLoad, MarkedObjectsOutliveASceneLoadAndTheRestGoes) {
    World world;
    world_with_scenes(world).load_scene("title");
    GameObject& kept = world.create_object("Analytics");
    kept.add_component<Morvane::Scripts::DontDestroyOnLoad>();
    GameObject& holder = world.create_object("Holder");
    GameObject& marked_child = world.create_object("MarkedChild", &holder);
    marked_child.add_component<Morvane::Scripts::DontDestroyOnLoad>();
    world.tick();

    world.request_scene_load("game");
    world.tick();
    EXPECT_EQ(world.scene_name(), "game");
    EXPECT_EQ(world.find("titleRoot"), nullptr);
    EXPECT_NE(world.find_path("gameRoot/Child"), nullptr);
    EXPECT_EQ(world.find("Analytics"), &kept);
    EXPECT_EQ(world.find_path("Holder/MarkedChild"), &marked_child) << "a marked child keeps its whole tree";
    // The five are gameRoot, its Child, Analytics, Holder and MarkedChild.
    EXPECT_EQ(world.all_objects().size(), 5u);
}
