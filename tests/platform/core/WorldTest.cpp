#include "support/Probe.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using test::EarlyProbe;
using test::Journal;
using test::Probe;

namespace {

// Only the entries of one label, to read one probe's story.
Journal only(const Journal& journal, const std::string& label) {
    Journal out;
    for (const auto& entry : journal)
        if (entry.rfind(label + ":", 0) == 0)
            out.push_back(entry.substr(label.size() + 1));
    return out;
}

class CallbackTimer : public engine::Component {
public:
    static constexpr std::string_view type_name = "CallbackTimer";
    Journal* journal = nullptr;

protected:
    void start() override { start_routine(Tick()); }

private:
    engine::Routine Tick() {
        for (;;) {
            journal->push_back("routine");
            co_await engine::wait(0);
        }
    }
};

} // namespace

TEST(World, FramePhasesRunInOrder) {
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    world.create_object("a").add_component<Probe>(journal, "a");
    ASSERT_EQ(journal, (Journal{"a:awake", "a:enable"}));
    journal.clear();

    world.set_fixed_delta(1.0f / 60.0f); // one fixed step per frame
    world.tick();
    EXPECT_EQ(journal, (Journal{"a:start", "a:fixed", "a:update", "a:late"}));
}

TEST(World, RoutinesRunBetweenUpdateAndLateUpdate) {
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    GameObject& object = world.create_object("a");
    object.add_component<Probe>(journal, "a");
    object.add_component<CallbackTimer>().journal = &journal;
    world.set_fixed_delta(10.0f); // no fixed steps
    world.tick();
    journal.clear();
    world.tick();
    EXPECT_EQ(journal, (Journal{"a:update", "routine", "a:late"}));
}

TEST(World, StartPassFollowsExecutionOrderThenCreation) {
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    world.create_object("x").add_component<Probe>(journal, "first");
    world.create_object("y").add_component<EarlyProbe>(journal, "early");
    world.create_object("z").add_component<Probe>(journal, "second");
    journal.clear();
    world.tick();
    Journal starts;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(starts),
                 [](const std::string& e) { return e.ends_with(":start"); });
    EXPECT_EQ(starts, (Journal{"early:start", "first:start", "second:start"}));
}

TEST(World, ComponentsCreatedInStartStartInTheSamePassAfterThePending) {
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    auto& maker = world.create_object("maker").add_component<Probe>(journal, "maker");
    world.create_object("other").add_component<Probe>(journal, "other");
    maker.on_start = [&](Probe& self) {
        self.world().create_object("made").add_component<EarlyProbe>(journal, "made");
    };
    journal.clear();
    world.tick();
    Journal starts;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(starts),
                 [](const std::string& e) { return e.ends_with(":start"); });
    // "made" runs earlier by execution order, yet it was not pending when the pass began.
    EXPECT_EQ(starts, (Journal{"maker:start", "other:start", "made:start"}));
    EXPECT_EQ(only(journal, "made"), (Journal{"awake", "enable", "start", "update", "late"}));
}

namespace {

// A level-like tree of two probes, built by a maker inside its start().
class ProbeTree : public engine::Prefab {
public:
    explicit ProbeTree(Journal& journal) : m_journal(journal) {}
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& root = world.create_object("level", parent);
        root.add_component<Probe>(m_journal, "level");
        world.create_object("ball", &root).add_component<EarlyProbe>(m_journal, "ball");
        return root;
    }

private:
    Journal& m_journal;
};

} // namespace

TEST(World, ATreeInstantiatedInsideStartStartsAfterEverythingPending) {
    // The level manager (early) instantiates the level in its start(); the match controller (default
    // order) must still start before any component of the new level.
    Journal journal;
    World world;
    const ProbeTree level(journal);
    auto& manager = world.create_object("manager").add_component<EarlyProbe>(journal, "manager");
    world.create_object("controller").add_component<Probe>(journal, "controller");
    manager.on_start = [&](Probe& self) { self.world().instantiate(level); };
    journal.clear();
    world.tick();
    Journal starts;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(starts),
                 [](const std::string& e) { return e.ends_with(":start") || e.ends_with(":awake"); });
    EXPECT_EQ(starts, (Journal{"manager:start", "level:awake", "ball:awake", "controller:start", "ball:start",
                               "level:start"}));
}
