/*
 * Loads a scene rich in field types into a fresh World and compares the StateDump of one object
 * with expected JSON. load_and_dump makes that trip for each test; the tests differ in what they
 * feed it: the designer's scene, the text of an earlier dump, or masks with named and unnamed
 * layers. levels/bit.json has to be written before the first load, because the scene's spawn field
 * names it and a missing template fails the load.
 */
#include "platform/data/StateDump.hpp"
#include "support/DataFixture.hpp"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

// Every field type set to a value other than its default. Layer masks, enums and colours are written
// the way a designer may write them; the dump writes them back in its own spelling (checked below).
constexpr std::string_view zoo_scene = R"({ "name": "zoo", "objects": [
  { "name": "Holder", "tag": "Player", "layer": "Ball", "position": [1, 2, 3],
    "components": {
      "AllFields": {
        "flag": true, "count": -7, "speed": 0.1, "label": "say \"hi\"", "size": [1.5, 2],
        "offset": [0.25, -0.5, 3], "tint": [0.2, 0.5, 1], "pattern": "Circle", "numbers": [1, 2, 3],
        "weights": [0.25, 0.5, 0.25], "points": [[1, 0, 0], [0, 1, 0]], "patterns": ["Side", 3],
        "target": "Holder/Child", "targets": ["Other", null], "partner": "Other", "spawn": "levels/bit.json",
        "mask": ["Default", "Ball"], "wave": { "count": 4, "delay": 1.25 }, "waves": [{ "count": 2 }],
        "onClick": [{ "target": "Other", "call": "Ping", "args": ["x", 3] }] },
      "Marker": { "enabled": false } },
    "children": [{ "name": "Child", "active": false }] },
  { "name": "Other", "components": { "AllFields": { "mask": 5 } } } ] })";

// ordered_json compares objects key by key in order, so this pins the order of the fields too. The
// values differ from the input where the loader fills in or respells: tint gains alpha 1, pattern
// number 3 becomes "Random", and the wave without a delay gets 0.5. The text 0.1 is a double here,
// so a float merely widened to double would not match it.
const json expected_holder_fields = json::parse(R"({
  "flag": true, "count": -7, "speed": 0.1, "label": "say \"hi\"", "size": [1.5, 2],
  "offset": [0.25, -0.5, 3], "tint": [0.2, 0.5, 1, 1], "pattern": "Circle", "numbers": [1, 2, 3],
  "weights": [0.25, 0.5, 0.25], "points": [[1, 0, 0], [0, 1, 0]], "patterns": ["Side", "Random"],
  "target": "Holder/Child", "targets": ["Other", null], "partner": "Other", "spawn": "levels/bit.json",
  "mask": ["Default", "Ball"], "wave": { "count": 4, "delay": 1.25 }, "waves": [{ "count": 2, "delay": 0.5 }],
  "onClick": [{ "target": "Other", "call": "Ping", "args": ["x", 3] }],
  "hits": 0, "enabled": true })");

// Gives null when the path finds no object. The JSON holds copies, so it outlives the World, which
// dies on return.
json load_and_dump(test::DataFixture& data, std::string_view scene_text, const std::string& path) {
    data.files.write("scenes/zoo.json", scene_text);
    engine::DataErrors ignored;
    data.assets.load_project(ignored); // forgets the zoo cached by an earlier call
    engine::World world;
    world.log().set_echo(false);
    data.assets.attach(world);
    // EXPECT, because gtest's ASSERT returns without a value and so does not compile in a function
    // that returns json.
    EXPECT_TRUE(world.load_scene("zoo"))
        << (world.log().recent().empty() ? "" : world.log().recent().front());
    const engine::StateDump dump(data.assets.project());
    const auto live = engine::StateDump::live_set(world);
    engine::GameObject* object = world.find_path(path);
    return object ? dump.object(*object, live) : json();
}

} // namespace

TEST(ReflectionRoundTrip, EveryFieldTypeLoadsAndDumps) {
    test::DataFixture data;
    data.files.write("levels/bit.json", R"({ "objects": [] })");
    const json holder = load_and_dump(data, zoo_scene, "Holder");

    EXPECT_EQ(holder["components"]["AllFields"], expected_holder_fields);
    EXPECT_EQ(holder["components"]["Marker"], json::parse(R"({ "enabled": false })"));
    EXPECT_EQ(holder["tag"], "Player");
    // An object's own layer is dumped as its number, unlike a mask field, which is dumped as names
    // where it can be.
    EXPECT_EQ(holder["layer"], 8);
    EXPECT_EQ(holder["position"], json::parse("[1, 2, 3]"));
}

TEST(ReflectionRoundTrip, ADumpReadsBackAsTheSameState) {
    test::DataFixture data;
    data.files.write("levels/bit.json", R"({ "objects": [] })");
    json first = load_and_dump(data, zoo_scene, "Holder")["components"]["AllFields"];
    first.erase("hits"); // runtime state: dumped, never read

    // Child and an Other with AllFields are needed again: target, partner and onClick in the
    // dumped fields name them, and a dangling reference fails the load.
    const json again = json::parse(R"({ "objects": [
      { "name": "Holder", "components": { "AllFields": )" +
                                   first.dump() + R"( },
        "children": [{ "name": "Child" }] },
      { "name": "Other", "components": { "AllFields": {} } } ] })");
    json second = load_and_dump(data, again.dump(), "Holder")["components"]["AllFields"];
    second.erase("hits");
    EXPECT_EQ(second, first);
}

TEST(ReflectionRoundTrip, MasksWithUnnamedLayersDumpAsBits) {
    test::DataFixture data;
    data.files.write("levels/bit.json", R"({ "objects": [] })");
    const json other = load_and_dump(data, zoo_scene, "Other");
    // 5 = layers 0 and 2, both named: names. The default mask holds unnamed layers: bits.
    EXPECT_EQ(other["components"]["AllFields"]["mask"], json::parse(R"(["Default", "Ignore Raycast"])"));

    // -1 sets all 32 bits, and the dump gives them as the unsigned number 2^32 - 1.
    const json everything = load_and_dump(data, R"({ "objects": [{ "name": "Holder",
        "components": { "AllFields": { "mask": -1 } } }] })",
                                          "Holder");
    EXPECT_EQ(everything["components"]["AllFields"]["mask"], 4294967295u);
}
