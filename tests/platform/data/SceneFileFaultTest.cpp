#include "support/DataFixture.hpp"

#include <gtest/gtest.h>

namespace {

struct BadFile {
    const char* what;
    std::string text;
    std::vector<std::string> faults;
};

// A scene with one object "A" (child "B") whose AllFields component gets `fields`.
std::string with_fields(const std::string& fields) {
    return R"({ "objects": [{ "name": "A", "components": { "AllFields": { )" + fields +
           R"( } }, "children": [{ "name": "B" }] }] })";
}

const std::string F = "scenes/bad.json: ";
const std::string C = F + "/objects/0/components/AllFields/";

std::vector<BadFile> bad_files() {
    return {
        {"malformed JSON",
         "{\n  \"objects\": [\n    { \"name\": \"A\",, }\n  ]\n}",
         {F +
          "/: malformed JSON at line 3, column 19: syntax error while parsing object key - unexpected ','; "
          "expected string literal"}},
        {"not an object", "[1, 2]", {F + "/: expected an object"}},
        {"duplicate key",
         R"({ "objects": [{ "name": "A" }, { "components": { "Marker": {}, "Marker": {} } }] })",
         {F + "/objects/1/components/Marker: duplicate key \"Marker\""}},
        {"unknown component",
         R"({ "objects": [{ "name": "A", "components": { "Nope": {} } }] })",
         {F + "/objects/0/components/Nope: unknown component \"Nope\""}},
        {"unknown field", with_fields(R"("sped": 1)"), {C + "sped: unknown field \"sped\" of AllFields"}},
        {"unknown object key",
         R"({ "objects": [{ "name": "A", "colour": [1, 0, 0] }] })",
         {F + "/objects/0/colour: unknown field \"colour\" of an object"}},
        {"unknown file key",
         R"({ "objets": [] })",
         {F + "/objets: unknown field \"objets\" of a scene file"}},
        {"wrong type", with_fields(R"("count": "three")"), {C + "count: expected an integer"}},
        {"fraction for an integer",
         with_fields(R"("count": 1.5)"),
         {C + "count: expected a whole number within 32 bits"}},
        {"integer too large",
         with_fields(R"("count": 3000000000)"),
         {C + "count: expected a whole number within 32 bits"}},
        {"wrong list element", with_fields(R"("numbers": [1, "x"])"), {C + "numbers/1: expected an integer"}},
        {"short vector", with_fields(R"("offset": [1, 2])"), {C + "offset: expected [x, y, z]"}},
        {"bad colour", with_fields(R"("tint": "red")"), {C + "tint: expected [r, g, b] or [r, g, b, a]"}},
        {"fixed array size",
         with_fields(R"("weights": [1, 2])"),
         {C + "weights: expected a list of 3 items"}},
        {"unknown enum name",
         with_fields(R"("pattern": "Zigzag")"),
         {C + "pattern: unknown value \"Zigzag\" (one of Forward, Side, Circle, Random)"}},
        {"enum number out of range",
         with_fields(R"("pattern": 4)"),
         {C + "pattern: value 4 out of range 0..3"}},
        {"runtime state",
         with_fields(R"("hits": 3)"),
         {C + "hits: is runtime state, not settable from data"}},
        {"dangling reference",
         with_fields(R"("target": "A/Nowhere")"),
         {C + "target: dangling reference \"A/Nowhere\""}},
        {"dangling in a list",
         with_fields(R"("targets": ["A", "Z"])"),
         {C + "targets/1: dangling reference \"Z\""}},
        {"component missing on target",
         with_fields(R"("partner": "A/B")"),
         {C + "partner: \"A/B\" has no AllFields"}},
        {"unknown layer",
         R"({ "objects": [{ "name": "A", "layer": "Lava" }] })",
         {F + "/objects/0/layer: unknown layer \"Lava\""}},
        {"layer out of range",
         R"({ "objects": [{ "name": "A", "layer": 32 }] })",
         {F + "/objects/0/layer: expected a layer name or a number 0..31"}},
        {"unknown layer in a mask",
         with_fields(R"("mask": ["Ball", "Lava"])"),
         {C + "mask/1: unknown layer \"Lava\""}},
        {"unknown tag",
         R"({ "objects": [{ "name": "A", "tag": "Boss" }] })",
         {F + "/objects/0/tag: unknown tag \"Boss\" (not in project.json)"}},
        {"slash in a name",
         R"({ "objects": [{ "name": "A/B" }] })",
         {F + "/objects/0/name: an object's name cannot hold '/' (paths use it)"}},
        {"missing template file",
         with_fields(R"("spawn": "levels/missing.json")"),
         {C + "spawn: missing template file \"levels/missing.json\""}},
        {"template outside the folder",
         with_fields(R"("spawn": "../secret.json")"),
         {C + "spawn: template path \"../secret.json\" must stay inside the assets folder"}},
        {"absolute template path",
         with_fields(R"("spawn": "/etc/passwd")"),
         {C + "spawn: template path \"/etc/passwd\" must be relative to the assets folder"}},
        {"template with faults",
         with_fields(R"("spawn": "levels/broken.json")"),
         {"levels/broken.json: /objects/0/components/Nope: unknown component \"Nope\"",
          C + "spawn: template \"levels/broken.json\" has faults"}},
        {"template that includes itself",
         with_fields(R"("spawn": "scenes/bad.json")"),
         {C + "spawn: template \"scenes/bad.json\" includes itself"}},
        {"unknown method",
         with_fields(R"("onClick": [{ "target": "A", "call": "Pong" }])"),
         {C + "onClick/0/call: unknown method \"Pong\""}},
        {"method on a target without its class",
         with_fields(R"("onClick": [{ "target": "A/B", "call": "Ping" }])"),
         {C + "onClick/0/call: \"A/B\" has no component that offers Ping"}},
        {"arguments that do not fit",
         with_fields(R"("onClick": [{ "target": "A", "call": "Ping", "args": [1] }])"),
         {C + "onClick/0/args: arguments do not fit Ping(string, int)"}},
        {"several faults in one file",
         with_fields(R"("count": true, "speed": "fast", "extra": 1)"),
         {C + "count: expected an integer", C + "speed: expected a number",
          C + "extra: unknown field \"extra\" of AllFields"}},
    };
}

} // namespace

TEST(SceneFileFaults, EachBadFileReportsExactlyItsFaults) {
    for (const BadFile& bad : bad_files()) {
        SCOPED_TRACE(bad.what);
        test::DataFixture data;
        data.files.write("levels/broken.json", R"({ "objects": [{ "components": { "Nope": {} } }] })");
        data.files.write("scenes/bad.json", bad.text);
        EXPECT_EQ(data.faults_of("scenes/bad.json"), bad.faults);
    }
}

TEST(SceneFileFaults, AFailedLoadLeavesTheWorldAsItWas) {
    test::DataFixture data;
    data.files.write("scenes/good.json", R"({ "objects": [{ "name": "Keep" }, { "name": "Also" }] })");
    data.files.write("scenes/bad.json", with_fields(R"("count": "x")"));
    engine::World world;
    world.log().set_echo(false);
    data.assets.attach(world);
    ASSERT_TRUE(world.load_scene("good"));
    const auto before = world.all_objects();

    EXPECT_FALSE(world.load_scene("bad"));
    EXPECT_EQ(world.all_objects(), before);
    EXPECT_EQ(world.scene_name(), "good");
    ASSERT_EQ(world.log().recent().size(), 1u);
    EXPECT_NE(world.log().recent()[0].find("/objects/0/components/AllFields/count: expected an integer"),
              std::string::npos);
}

TEST(SceneFileFaults, SceneNamesFromDataStayInsideTheScenesFolder) {
    test::DataFixture data;
    data.files.write("secret.json", R"({ "objects": [{ "name": "Secret" }] })");
    for (const char* name : {"../secret", "/tmp/x", "", ".hidden", "a/b"}) {
        SCOPED_TRACE(name);
        engine::DataErrors errors;
        EXPECT_EQ(data.assets.load_scene(name, errors), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find("bad scene name"), std::string::npos);
    }
}
