/*
 * Loads prefabs from template files and checks the copies that World::instantiate makes. The first
 * two tests share one template whose objects refer to each other: one compares the pointers of two
 * copies, the other uses the Witness component to see how much of a copy exists when it wakes.
 * Witness has to be added to the fixture's components before that template is loaded, or its name
 * is unknown. The last test checks that files naming the same template share one loaded prefab.
 */
#include "support/DataFixture.hpp"

#include <gtest/gtest.h>

namespace {

// Records, when it wakes, what its references point at and how many objects its tree has by then.
class Witness : public engine::Component {
public:
    static constexpr std::string_view type_name = "Witness";
    // The one field that reflect offers to data; the two below are results, written in awake and
    // read by the test.
    engine::GameObject* sibling = nullptr;
    std::string seen_at_awake;
    std::size_t tree_size_at_awake = 0;

    void reflect(engine::Reflector& r) override { r.field("sibling", sibling); }

protected:
    void awake() override {
        seen_at_awake = sibling ? sibling->name() : "(none)";
        // Counts the objects of the whole world, which equals the tree only while the world holds
        // a single copy.
        tree_size_at_awake = world().all_objects().size();
    }
};

// The references run both ways, and Ball names Keeper before Keeper appears, so they can be
// resolved only once all objects are known. Arrow is named once by its bare name and once by its
// path; both have to find the same child of Ball.
constexpr std::string_view pair_template = R"({ "name": "pair", "objects": [
  { "name": "Ball", "components": {
      "AllFields": { "target": "Arrow", "partner": "Keeper", "count": 1 },
      "Witness": { "sibling": "Keeper" } },
    "children": [{ "name": "Arrow" }] },
  { "name": "Keeper", "components": { "AllFields": { "targets": ["Ball/Arrow"] } } } ] })";

} // namespace

TEST(Templates, TwoCopiesAreIndependentAndPointIntoThemselves) {
    test::DataFixture data;
    data.components.add<Witness>();
    data.files.write("levels/pair.json", pair_template);
    engine::DataErrors errors;
    const auto prefab = data.assets.load_template("levels/pair.json", errors);
    ASSERT_TRUE(prefab) << errors.front().to_string();

    engine::World world;
    engine::GameObject& first = world.instantiate(*prefab);
    // glm's quaternion takes w first, so this is no rotation, and only the position differs from
    // the first copy.
    engine::GameObject& second = world.instantiate(*prefab, glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));

    for (engine::GameObject* copy : {&first, &second}) {
        SCOPED_TRACE(copy == &first ? "first" : "second");
        EXPECT_EQ(copy->name(), "pair");
        auto* ball = copy->find_child("Ball")->get_component<test::AllFields>();
        auto* keeper = copy->find_child("Keeper")->get_component<test::AllFields>();
        // Compared with children of the same copy, so a pointer into the other copy or the
        // template fails.
        EXPECT_EQ(ball->target, copy->find_child("Ball/Arrow"));
        EXPECT_EQ(ball->partner, keeper);
        EXPECT_EQ(keeper->targets, std::vector<engine::GameObject*>{copy->find_child("Ball/Arrow")});
    }
    first.find_child("Ball")->get_component<test::AllFields>()->count = 99;
    EXPECT_EQ(second.find_child("Ball")->get_component<test::AllFields>()->count, 1);
    // The template gives no positions, so the whole offset of 10 comes from the copy's root.
    EXPECT_FLOAT_EQ(second.find_child("Ball/Arrow")->transform().position().z, 10.0f);
}

TEST(Templates, EveryObjectOfACopyExistsAndIsSetBeforeAnyWakes) {
    test::DataFixture data;
    data.components.add<Witness>();
    data.files.write("levels/pair.json", pair_template);
    engine::DataErrors errors;
    const auto prefab = data.assets.load_template("levels/pair.json", errors);
    ASSERT_TRUE(prefab);

    engine::World world;
    engine::GameObject& copy = world.instantiate(*prefab);
    // No tick has run, so the witness must have woken inside instantiate. Ball comes before Keeper
    // in the template, and waking objects as they are made in that order would count fewer than
    // four.
    const auto* witness = copy.find_child("Ball")->get_component<Witness>();
    EXPECT_EQ(witness->seen_at_awake, "Keeper");
    EXPECT_EQ(witness->tree_size_at_awake, 4u); // pair, Ball, Arrow, Keeper
}

TEST(Templates, ATemplateNamedByManyFilesIsLoadedOnce) {
    test::DataFixture data;
    data.files.write("levels/bit.json", R"({ "objects": [{ "name": "Bit" }] })");
    data.files.write("scenes/one.json", R"({ "objects": [{ "name": "A", "components": {
        "AllFields": { "spawn": "levels/bit.json" } } }] })");
    data.files.write("scenes/two.json", R"({ "objects": [{ "name": "A", "components": {
        "AllFields": { "spawn": "levels/./bit.json" } } }] })");
    engine::World world;
    data.assets.attach(world);
    ASSERT_TRUE(world.load_scene("one"));
    // Kept as a copy, so it can be compared after the next scene is loaded.
    const auto first = world.find_path("A")->get_component<test::AllFields>()->spawn.prefab;
    ASSERT_TRUE(world.load_scene("two"));
    const auto second = world.find_path("A")->get_component<test::AllFields>()->spawn.prefab;
    // The second scene spells the path "levels/./bit.json", so equal pointers show that both
    // spellings lead to one cached prefab.
    EXPECT_EQ(first, second);
    engine::DataErrors errors;
    EXPECT_EQ(data.assets.load_template("levels/bit.json", errors), first);

    engine::GameObject& made = world.instantiate(*second);
    // The file gives no name, so the root takes the file's own, "bit", and holds the object "Bit"
    // as its child.
    EXPECT_EQ(made.name(), "bit");
    ASSERT_EQ(made.children().size(), 1u);
    EXPECT_EQ(made.children()[0]->name(), "Bit");
}
