/*
 * Checks when a World wakes, finds and frees its objects and components, and what a Ref reads
 * meanwhile. Each case makes its own World and steps it by hand with tick(), so a check placed
 * before the tick sees the immediate effect of a call and one placed after it sees what waited for
 * the end of the frame. Searches run against Tree, whose Marker components are there to be
 * counted. The order of callbacks is read from a Journal, which probes fill with lines such as
 * "p:awake".
 */
#include "support/Probe.hpp"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using engine::World;
using test::Journal;
using test::Probe;

namespace {

class Marker : public engine::Component {
public:
    static constexpr std::string_view type_name = "Marker";
    int id = 0;
};

// Records what a search inside awake() can see.
class Seeker : public engine::Component {
public:
    static constexpr std::string_view type_name = "Seeker";
    // Stays -1 if awake() never ran, which a count of 0 could not tell apart from finding nothing.
    int markers_seen_in_awake = -1;

protected:
    void awake() override {
        markers_seen_in_awake = static_cast<int>(world().find_objects_of_type<Marker>().size());
    }
};

// A small tree: root (Seeker) with children a (Marker 1) and b (Marker 2, with child c: Marker 3).
class Tree : public engine::Prefab {
public:
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& root = world.create_object("root", parent);
        // Added before the children exist, so an awake() run right here would count 0 markers;
        // only one held back until the tree is complete counts 3.
        root.add_component<Seeker>();
        world.create_object("a", &root).add_component<Marker>().id = 1;
        GameObject& b = world.create_object("b", &root);
        b.add_component<Marker>().id = 2;
        world.create_object("c", &b).add_component<Marker>().id = 3;
        return root;
    }
};

} // namespace

TEST(Lifetime, InstantiationBuildsTheWholeTreeBeforeAnyAwake) {
    World world;
    GameObject& root = world.instantiate(Tree{});
    EXPECT_EQ(root.get_component<Seeker>()->markers_seen_in_awake, 3);
    EXPECT_EQ(world.find_path("root/b/c"), root.find_child("b/c"));
    EXPECT_EQ(root.find_child("b/c")->path(), "root/b/c");
}

TEST(Lifetime, ADestroyedObjectIsNeverFoundAgain) {
    World world;
    GameObject& old_level = world.instantiate(Tree{});
    world.tick();
    world.destroy(old_level);
    // Still in memory until the end of the frame, but out of every search at once.
    EXPECT_EQ(world.find("root"), nullptr);
    EXPECT_EQ(world.find_path("root/a"), nullptr);
    EXPECT_TRUE(world.find_objects_of_type<Marker>().empty());
    // Built while the old tree is still in memory: both hold a Seeker and three markers, so the
    // searches below must pass over the old ones.
    GameObject& new_level = world.instantiate(Tree{});
    EXPECT_EQ(world.find_object_of_type<Seeker>(), new_level.get_component<Seeker>());
    EXPECT_EQ(world.find_objects_of_type<Marker>().size(), 3u);
    world.tick();
    // One tree is four objects (root, a, b, c); eight would mean the destroyed tree was not freed
    // by the tick.
    EXPECT_EQ(world.all_objects().size(), 4u);
}

TEST(Lifetime, DestroyCallsDisableAtOnceAndDestroyAtTheEndOfTheFrame) {
    // Declared before the world, so it is destroyed after it and outlives the probes that were
    // given it.
    Journal journal;
    World world;
    GameObject& object = world.create_object("o");
    object.add_component<Probe>(journal, "p");
    world.tick();
    // Drops the lines from creation and the first frame, leaving the comparisons below with those
    // of the destruction alone.
    journal.clear();
    world.destroy(object);
    EXPECT_EQ(journal, (Journal{"p:disable"}));
    world.tick();
    EXPECT_EQ(journal, (Journal{"p:disable", "p:destroy"}));
}

TEST(Lifetime, RefReadsNullFromTheMomentOfDestruction) {
    World world;
    GameObject& object = world.create_object("o");
    Marker& marker = object.add_component<Marker>();
    Ref<GameObject> object_ref(object);
    Ref<Marker> marker_ref(marker);
    EXPECT_EQ(marker_ref.get(), &marker);
    world.destroy(object);
    // Checked before the tick: the handles already read empty although the object is freed only at
    // the end of the frame.
    EXPECT_FALSE(object_ref);
    EXPECT_FALSE(marker_ref);
    world.tick();
    EXPECT_EQ(marker_ref.get(), nullptr);
}

TEST(Lifetime, DelayedDestroyHappensAfterThatMuchGameTime) {
    World world;
    world.set_time_scale(0.5f);
    Ref<GameObject> object(world.create_object("o"));
    world.destroy(*object, 1.0); // two real seconds at half speed: 120 frames
    // 119 frames at 60 a second and half speed give about 0.992 seconds of game time, just short
    // of the delay; the next frame reaches 1.0.
    for (int i = 0; i < 119; ++i)
        world.tick();
    EXPECT_TRUE(object);
    world.tick();
    EXPECT_FALSE(object);
}

TEST(Lifetime, InactiveObjectsWakeWhenFirstActive) {
    Journal journal;
    World world;
    GameObject& parent = world.create_object("parent");
    // Switched off before the child exists, so the probe is added under an inactive parent and its
    // awake has to wait.
    parent.set_active(false);
    GameObject& child = world.create_object("child", &parent);
    child.add_component<Probe>(journal, "p");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.find("child"), nullptr);
    world.tick();
    EXPECT_TRUE(journal.empty());
    parent.set_active(true);
    // No tick lies between the activation and this check: awake and enable run inside set_active()
    // itself.
    EXPECT_EQ(journal, (Journal{"p:awake", "p:enable"}));
    parent.set_active(false);
    EXPECT_EQ(journal.back(), "p:disable");
}

TEST(Lifetime, SceneLoadsKeepOnlyObjectsKeptAcrossLoads) {
    class Scene : public engine::SceneData {
    public:
        void build(World& world) const override { world.create_object("fresh"); }
    };
    World world;
    world.set_scene_source([](World&, const std::string& name) -> std::shared_ptr<const engine::SceneData> {
        // Any other name yields no scene data; the load then returns false and the current objects
        // stay.
        if (name != "next")
            return nullptr;
        return std::make_shared<Scene>();
    });
    world.create_object("old");
    GameObject& kept_root = world.create_object("kept");
    // Only the child carries the flag, yet the path lookup after the load still starts at its
    // parent: keeping an object keeps the parent above it.
    world.create_object("kept child", &kept_root).set_keep_across_loads(true);

    EXPECT_FALSE(world.load_scene("missing"));
    EXPECT_NE(world.find("old"), nullptr);

    world.request_scene_load("next");
    EXPECT_NE(world.find("old"), nullptr) << "a requested load waits for the end of the frame";
    world.tick();
    EXPECT_EQ(world.find("old"), nullptr);
    EXPECT_NE(world.find_path("kept/kept child"), nullptr);
    EXPECT_NE(world.find("fresh"), nullptr);
    EXPECT_EQ(world.scene_name(), "next");
}

TEST(Lifetime, FindWithTagGivesTheOldestActiveLiveObjectOfTheTag) {
    engine::World world;
    auto& old_goal = world.create_object("old");
    auto& new_goal = world.create_object("new");
    auto& other = world.create_object("other");
    new_goal.set_tag("Goal"); // tagged first, created later
    old_goal.set_tag("Goal");
    other.set_tag("Wall");
    EXPECT_EQ(world.find_with_tag("Goal"), &old_goal);
    EXPECT_EQ(world.find_with_tag("Wall"), &other);
    EXPECT_EQ(world.find_with_tag("Nothing"), nullptr);
    EXPECT_EQ(world.find_with_tag("Untagged"), nullptr) << "untagged objects are not listed";

    old_goal.set_active(false);
    EXPECT_EQ(world.find_with_tag("Goal"), &new_goal);
    old_goal.set_active(true);
    // "Wall" now holds `other`, tagged first, and this one, created first; creation order decides,
    // so this one is found.
    old_goal.set_tag("Wall"); // retagged: leaves the first list, joins the second by creation
    EXPECT_EQ(world.find_with_tag("Goal"), &new_goal);
    EXPECT_EQ(world.find_with_tag("Wall"), &old_goal);

    world.destroy(new_goal);
    EXPECT_EQ(world.find_with_tag("Goal"), nullptr) << "a destroyed object is not found before it is freed";
    world.tick();
    auto& later = world.create_object("later");
    later.set_tag("Goal");
    EXPECT_EQ(world.find_with_tag("Goal"), &later);
}

// Reading through an empty handle is a programmer's mistake: a debug build stops at once and says which
// handle it was and why it is empty.
TEST(LifetimeDeathTest, ReadingThroughAnEmptyHandleStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds do not check handles";
#else
    // This style runs the test again from its start in a fresh child process for each death check,
    // rather than continuing in a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World world;
    GameObject& object = world.create_object("o");
    Ref<Marker> destroyed(object.add_component<Marker>());
    world.destroy(object);
    // Marker lives in an unnamed namespace, which compilers spell differently in type names; the
    // ".*" lets any spelling match.
    EXPECT_DEATH((void)destroyed->id,
                 R"(engine::Ref<.*Marker> read while empty: its target was destroyed; test)");
    // Covers the other reason for being empty, and reads through * where the check above used ->.
    const Ref<Marker> never;
    EXPECT_DEATH((void)(*never).id, R"(engine::Ref<.*Marker> read while empty: it was never given a target)");
#endif
}

TEST(Lifetime, AnAdoptedComponentStartsAsAnAddedOneWould) {
    // Each object gets its probe in the middle of a frame, from another component's update: one made
    // there, one made beforehand and adopted. Both must wake, start and update alike.
    Journal journal;
    World world;
    auto ready = std::make_unique<Probe>(journal, "adopted");
    GameObject& host = world.create_object("host");
    Probe& trigger = host.add_component<Probe>(journal, "trigger");
    // Lets the trigger start before its hook is set, so the hook runs from an ordinary update.
    world.tick();
    trigger.on_update = [&](Probe&) {
        world.create_object("made").add_component<Probe>(journal, "added");
        world.create_object("kept").adopt_component(std::move(ready));
        // Makes the hook run once. On the second tick it would otherwise make another pair of
        // objects and adopt `ready`, which is null after the move.
        trigger.on_update = nullptr;
    };
    journal.clear();
    world.tick();
    world.tick();
    Journal added;
    Journal adopted;
    for (const std::string& line : journal) {
        // Strips the probe's name so the two lists can be compared: "added:awake" loses 6
        // characters and "adopted:awake" 8, both leaving "awake". The trigger's own lines go to
        // neither list.
        if (line.starts_with("added:"))
            added.push_back(line.substr(6));
        if (line.starts_with("adopted:"))
            adopted.push_back(line.substr(8));
    }
    // Without this, two empty lists would pass the comparison below.
    EXPECT_GE(added.size(), 4u) << "awake, enable, start and an update at least";
    EXPECT_EQ(adopted, added);
    EXPECT_NE(world.find("kept")->get_component<Probe>(), nullptr);
}
