// Copies of a template the world keeps when they are destroyed and hands out again.

#include "support/Probe.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using engine::GameObject;
using engine::World;
using test::Journal;
using test::Probe;

namespace {

// A spark: a root a metre up with a glow below it, each with a probe; counts how often it is built.
class Spark : public engine::Prefab {
public:
    explicit Spark(Journal& journal) : m_journal(journal) {}

    // Builds the root and its glow under the given parent and counts the call. A copy that is
    // handed out again does not pass through here, so the tests read `builds` to tell a new copy
    // from a recycled one.
    GameObject& build(World& world, GameObject* parent) const override {
        ++builds;
        GameObject& root = world.create_object("spark", parent);
        root.transform().set_position({0.0f, 1.0f, 0.0f});
        root.add_component<Probe>(m_journal, "spark");
        world.create_object("glow", &root).add_component<Probe>(m_journal, "glow");
        return root;
    }

    // Mutable because build() is const, yet has to count.
    mutable int builds = 0;

private:
    // Held by reference and handed to the probes, so the journal must outlive the world: the tests
    // declare it first.
    Journal& m_journal;
};

// Paths in the order all_objects() lists them, which lets a test check an object's place in the
// creation order as well as its presence.
std::vector<std::string> paths(const World& world) {
    std::vector<std::string> out;
    for (const GameObject* object : world.all_objects())
        out.push_back(object->path());
    return out;
}

// The identity rotation; this glm constructor takes w first.
const glm::quat no_turn{1.0f, 0.0f, 0.0f, 0.0f};

} // namespace

TEST(RecycledCopies, ADestroyedCopyComesBackAsAFreshOneAtTheEndOfTheCreationOrder) {
    Journal journal;
    World world;
    const auto spark = std::make_shared<Spark>(journal);
    // Zero ready copies: the template is registered for recycling, but nothing is built until the
    // first instantiate().
    world.recycle_copies(spark, 0);
    EXPECT_EQ(spark->builds, 0);

    GameObject& first = world.instantiate(*spark, {5.0f, 0.0f, 0.0f}, no_turn);
    // Kept for comparing addresses, and not followed once the copy is destroyed.
    const GameObject* const first_address = &first;
    world.tick();
    const engine::Ref<GameObject> old(first);
    world.destroy(first);
    world.tick();
    // Created after the spark was destroyed and the world ticked. A copy that merely came back in
    // its old place would be listed ahead of "between"; a fresh one comes after it.
    world.create_object("between");
    journal.clear();

    GameObject& second = world.instantiate(*spark);
    EXPECT_EQ(spark->builds, 1);
    EXPECT_EQ(&second, first_address);
    EXPECT_FALSE(old) << "a handle to the destroyed copy stays empty";
    EXPECT_TRUE(engine::Ref<GameObject>(second));
    EXPECT_EQ(paths(world), (std::vector<std::string>{"between", "spark", "spark/glow"}));
    // The first use stood at x = 5. This one is given no pose, so the template's (0, 1, 0) has to
    // replace what the last use left. The glow has no offset of its own and so shares the root's
    // position.
    EXPECT_EQ(second.transform().position(), glm::vec3(0.0f, 1.0f, 0.0f)) << "back at the template's pose";
    EXPECT_EQ(second.children().at(0)->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(journal, (Journal{"spark:awake", "spark:enable", "glow:awake", "glow:enable"}));
    journal.clear();
    world.tick();
    // The start calls come again although this same copy has already started once in its first
    // life.
    EXPECT_EQ(journal, (Journal{"spark:start", "glow:start", "spark:fixed", "glow:fixed", "spark:update",
                                "glow:update", "spark:late", "glow:late"}));
    EXPECT_EQ(world.find("spark"), &second);
}

TEST(RecycledCopies, ReadyCopiesAreBuiltUnseenAndUsedBeforeAnyNewOne) {
    Journal journal;
    World world;
    const auto spark = std::make_shared<Spark>(journal);
    world.recycle_copies(spark, 2);
    EXPECT_EQ(spark->builds, 2);
    EXPECT_TRUE(world.all_objects().empty());
    EXPECT_TRUE(journal.empty()) << "nothing of a ready copy wakes before it is used";

    world.instantiate(*spark, {1.0f, 0.0f, 0.0f}, no_turn);
    GameObject& at_two = world.instantiate(*spark, {2.0f, 0.0f, 0.0f}, no_turn);
    EXPECT_EQ(spark->builds, 2);
    EXPECT_EQ(at_two.transform().position(), glm::vec3(2.0f, 0.0f, 0.0f));
    // The two ready copies are taken by now, so this third use has to build: builds goes from 2 to
    // 3, and three copies of two objects each make the 6 below.
    world.instantiate(*spark);
    EXPECT_EQ(spark->builds, 3);
    EXPECT_EQ(world.all_objects().size(), 6u);
}

// A copy changed in shape after it was made is freed when destroyed, never handed out again.
TEST(RecycledCopies, ACopyThatGainedOrLostAPartIsNotKept) {
    using Change = std::function<void(World&, GameObject&, Journal&)>;
    // Each change alters which objects or components the copy consists of, not their values;
    // changed values are the death test's matter.
    const std::vector<std::pair<std::string, Change>> changes{
        {"its child destroyed alone",
         [](World& w, GameObject& root, Journal&) { w.destroy(*root.children().at(0)); }},
        {"a component destroyed alone",
         [](World& w, GameObject& root, Journal&) { w.destroy(*root.components().at(0)); }},
        {"a component added",
         [](World&, GameObject& root, Journal& j) { root.add_component<Probe>(j, "x"); }},
        {"its child moved out",
         [](World&, GameObject& root, Journal&) { root.children().at(0)->set_parent(nullptr); }},
    };
    for (const auto& [change, apply] : changes) {
        Journal journal;
        World world;
        const auto spark = std::make_shared<Spark>(journal);
        world.recycle_copies(spark, 0);
        GameObject& copy = world.instantiate(*spark);
        // Applied and followed by a tick before the copy is destroyed, so the change is complete
        // by the time the world decides whether to keep it.
        apply(world, copy, journal);
        world.tick();
        world.destroy(copy);
        world.tick();
        // The child that was moved out no longer goes with its old root. Left alive, it would add
        // a "glow" to the paths compared below.
        for (GameObject* left : world.all_objects())
            world.destroy(*left);
        world.tick();

        GameObject& next = world.instantiate(*spark);
        // One build for the changed copy and one for this use. A count of 1 would mean that the
        // changed copy had been handed out again.
        EXPECT_EQ(spark->builds, 2) << change;
        EXPECT_EQ(paths(world), (std::vector<std::string>{"spark", "spark/glow"})) << change;
        EXPECT_EQ(next.components().size(), 1u) << change;
    }
}

// Only copies nothing changes may be recycled: a debug build stops where a changed one is parked, naming
// it, rather than hand it out changed. The root's pose is set anew at every use and does not count.
TEST(RecycledCopiesDeathTest, ACopyChangedInUseStopsADebugBuildWhereItIsParked) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds do not check parked copies";
#else
    // In this style the child process runs the test binary anew up to the death statement instead
    // of only forking there. The journal and the world are made inside the lambda, so they exist
    // only where the death is expected.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::function<void(GameObject&)>> changes = {
        [](GameObject& root) {
            // The glow is built at local (0, 0, 0), so y = 2 differs from the template. It is
            // moved rather than the root, whose pose does not count as a change.
            root.children().front()->transform().set_local_position({0.0f, 2.0f, 0.0f});
        },
        [](GameObject& root) { root.children().front()->set_active(false); },
        [](GameObject& root) { root.components().front()->set_enabled(false); },
    };
    for (const auto& change : changes) {
        const auto use_and_destroy = [&change] {
            Journal journal;
            World world;
            const auto spark = std::make_shared<Spark>(journal);
            world.recycle_copies(spark, 1);
            GameObject& copy = world.instantiate(*spark, {5.0f, 0.0f, 0.0f}, no_turn);
            world.tick();
            // Changed while in use, after a tick and before the destruction that parks the copy.
            change(copy);
            world.destroy(copy);
            world.tick();
        };
        EXPECT_DEATH(use_and_destroy(), R"(a recycled copy of "spark" was changed in use)");
    }
#endif
}
