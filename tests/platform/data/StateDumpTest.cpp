/*
 * Checks the JSON snapshot that StateDump takes of a running world. Each test sets up a world,
 * takes a dump and compares parts of it: the key order and values of a full dump, references to
 * objects already freed, and objects marked as presentation. Log and haptics hold what came since
 * the previous dump, so the order of the dumps matters in the first test.
 */
#include "platform/data/StateDump.hpp"

#include "platform/data/ProjectSettings.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/AllFields.hpp"
#include "support/DataFixture.hpp"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

// Returns the keys in the order they were written, which ordered_json keeps, so comparing the list
// also pins the layout of the dump.
std::vector<std::string> keys_of(const json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Returns a reference into `dump`, so the dump has to outlive the result.
const json& object_at(const json& dump, const std::string& path) {
    for (const json& object : dump["objects"])
        if (object["path"] == path)
            return object;
    // Static, so that the reference stays valid after the return. It is null, and keys_of gives an
    // empty list for it, so a missing path fails the first key comparison.
    static const json none;
    return none;
}

} // namespace

TEST(StateDump, HoldsTheWorldTheStoreTheLogAndTheHapticsSinceTheLastDump) {
    engine::World world(7);
    world.log().set_echo(false);
    auto& prefs = world.add_system<engine::Prefs>();
    auto& haptics = world.system<engine::Haptics>();
    engine::GameObject& parent = world.create_object("Panel");
    parent.transform().set_position({1, 0, 0});
    parent.transform().set_euler_angles({0, 90, 0});
    engine::GameObject& child = world.create_object("Button", &parent);
    child.transform().set_local_position({0, 0, 2});
    child.set_active(false);
    child.set_tag("Player");
    child.set_layer(5);
    child.add_component<test::Marker>();
    child.add_component<test::Marker>().set_enabled(false);

    prefs.set_int("lvlNum", 3);
    haptics.play(engine::HapticPattern::Success);
    world.log().line("hello");
    world.tick();
    const engine::ProjectSettings project;
    const engine::StateDump dump(project);
    const json first = dump.take(world);

    EXPECT_EQ(keys_of(first), (std::vector<std::string>{"frame", "time", "timeScale", "seed", "scene",
                                                        "prefs", "objects", "log", "haptics", "sounds"}));
    EXPECT_EQ(first["frame"], 1);
    EXPECT_EQ(first["seed"], 7);
    EXPECT_EQ(first["prefs"], json::parse(R"({"lvlNum": 3})"));
    // The haptic was played before the line was logged, and the log keeps that order.
    EXPECT_EQ(first["log"], json::parse(R"(["haptic: success", "hello"])")); // no device: logged
    EXPECT_EQ(first["haptics"], json::parse(R"(["success"])"));

    const json& button = object_at(first, "Panel/Button");
    EXPECT_EQ(keys_of(button), (std::vector<std::string>{"path", "name", "tag", "layer", "active", "position",
                                                         "euler", "components"}));
    EXPECT_EQ(button["name"], "Button");
    EXPECT_EQ(button["tag"], "Player");
    EXPECT_EQ(button["layer"], 5);
    EXPECT_EQ(button["active"], false);
    // World pose: two units along the parent's forward, which faces +x.
    EXPECT_NEAR(button["position"][0].get<float>(), 3.0f, 1e-5f);
    EXPECT_NEAR(button["position"][2].get<float>(), 0.0f, 1e-5f);
    // The child has no rotation of its own; the 90 degrees come from its parent.
    EXPECT_NEAR(button["euler"][1].get<float>(), 90.0f, 1e-3f);
    // Two components of one class need different keys in a JSON object, so the second gets #2.
    EXPECT_EQ(button["components"],
              json::parse(R"({"Marker": {"enabled": true}, "Marker#2": {"enabled": false}})"));

    // Nothing happens between the two dumps, so both lists must come back empty.
    const json second = dump.take(world);
    EXPECT_EQ(second["log"], json::array());
    EXPECT_EQ(second["haptics"], json::array());
}

TEST(StateDump, ReferencesToDestroyedObjectsAreNullAndNeverRead) {
    engine::World world;
    auto& holder = world.create_object("Holder").add_component<test::AllFields>();
    engine::GameObject& doomed = world.create_object("Doomed");
    auto& partner = doomed.add_component<test::AllFields>();
    holder.target = &doomed;
    holder.targets = {&doomed, &holder.game_object()};
    holder.partner = &partner;
    holder.onClick = {engine::Binding{&doomed, "Ping", {}}};

    world.destroy(doomed);
    world.tick(); // frees it: the pointers above now dangle
    const engine::ProjectSettings project;
    // Index 0 is Holder, created first. Taken by value on purpose: the dump is a temporary, and a
    // reference into it would dangle after this line.
    const json fields = engine::StateDump(project).take(world)["objects"][0]["components"]["AllFields"];
    EXPECT_EQ(fields["target"], nullptr);
    // The freed entry stays as null instead of being dropped, so later entries keep their index.
    EXPECT_EQ(fields["targets"], json::parse(R"([null, "Holder"])"));
    EXPECT_EQ(fields["partner"], nullptr);
    EXPECT_EQ(fields["onClick"][0]["target"], nullptr);
}

// A guide line or a card adds objects to a scene that hold no game state: marked as presentation, they
// and what lies below them stay out of the dumps, which then read as they did without them.
TEST(StateDump, LeavesOutPresentationObjectsAndTheirChildren) {
    test::DataFixture data;
    data.files.write("levels/guided.json", R"({ "name": "guided", "objects": [
      { "name": "Ball", "components": { "Marker": {} } },
      { "name": "Guide", "presentation": true, "components": { "Marker": {} },
        "children": [{ "name": "Dot" }] } ] })");
    engine::DataErrors errors;
    const auto prefab = data.assets.load_template("levels/guided.json", errors);
    // The streamed text is evaluated only on failure, so front() is not called on the empty list
    // of a good load.
    ASSERT_TRUE(prefab) << errors.front().to_string();
    engine::World world;
    world.instantiate(*prefab);
    // With the Dot from the file there are now two below Guide, one loaded and one made later;
    // neither may show up in the dump.
    world.create_object("Dot", world.find("Guide")); // made at run time below it

    const json dump = engine::StateDump(data.assets.project()).take(world);
    std::vector<std::string> paths;
    for (const json& object : dump["objects"])
        paths.push_back(object["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"guided", "guided/Ball"}));
    // Dot carries no mark itself, so this holds only through its parent Guide.
    EXPECT_TRUE(world.find("Dot")->in_presentation());
}
