/*
 * Feeds scene files with known faults to the data loader and pins the text of the faults that come
 * back. Two tables of rows, one for wrong content and one for passed limits, run through a single
 * loop that writes each text as scenes/bad.json and compares the whole fault list. The other tests
 * cover what surrounds a refusal: the world after a failed load, a file too large, scene names
 * that leave their folder, and drafts kept despite faults. Many rows share one scene text, so a
 * change to it shifts the pointers and columns in the expected messages.
 */
#include "support/DataFixture.hpp"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// One row of the tables. `what` labels a failure through SCOPED_TRACE and `text` is the complete
// file. `faults` is the complete list in report order, so a missing, extra or reordered fault
// fails the row.
struct BadFile {
    const char* what;
    std::string text;
    // An entry reads as file, JSON pointer, object name in brackets, then message. An object
    // without a name shows as GameObject; faults such as malformed JSON or a duplicate key carry
    // no brackets.
    std::vector<std::string> faults;
};

// A scene with one object "A" (child "B") whose AllFields component gets `fields`.
std::string with_fields(const std::string& fields) {
    // The text before `fields` is 60 characters on one line, so `fields` starts at column 61. In
    // "speed": 1e309 the number comes nine characters later, at the column 70 its message names.
    // Child B has no components, which the rows about a target lacking a component or a method
    // rely on.
    return R"({ "objects": [{ "name": "A", "components": { "AllFields": { )" + fields +
           R"( } }, "children": [{ "name": "B" }] }] })";
}

// F has to stand before C: both are initialised in the order written here, and C is built from F.
const std::string F = "scenes/bad.json: ";
const std::string C = F + "/objects/0/components/AllFields/";

// `count` copies of `item`, comma separated.
std::string repeated(const std::string& item, std::size_t count) {
    // The comma goes in front of every item but the first, so the result fits between brackets as
    // it is. A count of 0 gives an empty string.
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += (i ? "," : "") + item;
    return out;
}

// A file of `faults` unknown fields: the first hundred are listed, the rest counted in one more fault.
BadFile many_faults(std::size_t faults) {
    std::string fields;
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < faults; ++i) {
        char key[24]; // room for any size_t, so no build warns of truncation
        // Padding gives x000 to x249 for 250 faults: distinct keys, so each is an unknown field
        // and none a duplicate.
        std::snprintf(key, sizeof key, "x%03zu", i);
        fields += std::string(i ? ", " : "") + '"' + key + "\": 0";
        // Fields from the 101st on still go into the file but get no entry of their own; the
        // closing entry counts them.
        if (i < 100)
            listed.push_back(C + key + " (A): unknown field \"" + key + "\" of AllFields");
    }
    // For 250 faults this reads "150 more faults not listed", at the pointer of the whole file.
    // Pass more than 100 faults: the subtraction is unsigned and wraps below that.
    listed.push_back(F + "/: " + std::to_string(faults - 100) + " more faults not listed");
    return {"more faults than are listed", with_fields(fields), listed};
}

// Files past each limit a data file has, and numbers no double holds.
std::vector<BadFile> files_past_limits() {
    // Becomes a 0 inside 300 arrays. The file's root, the objects list, the object, its components
    // and AllFields are five levels already, so the outermost array here is level 6 and the 257th
    // level, the first one refused, lies 251 arrays further in.
    std::string deep = "0";
    for (int i = 0; i < 300; ++i)
        deep = "[" + deep + "]";
    // 1e300 fits a double but not a float, so the field refuses it, with (A) in the message, where
    // 1e309 fails as a number. In the objects row each group is a parent with 99 children: groups
    // 0 to 99 make 100 * 100 = 10000 objects, and /objects/100 is the first one over. In the
    // control character row the newline is reported as a backslash and n, so a key cannot begin a
    // line of its own in the report; its slashes become ~1 in the pointer but stay as they are in
    // the quoted name.
    return {
        {"number beyond a double",
         with_fields(R"("speed": 1e309)"),
         {C + "speed: the number \"1e309\" at line 1, column 70 is beyond the range of a number"}},
        {"negative number beyond a double",
         "{ \"objects\": [{ \"position\": [0, -1e1000000, 0] }] }",
         {F + "/objects/0/position/1: the number \"-1e1000000\" at line 1, column 33 is beyond the range "
              "of a number"}},
        {"float field past a float",
         with_fields(R"("speed": 1e300)"),
         {C + "speed (A): number out of range"}},
        {"string past the limit",
         with_fields("\"label\": \"" + std::string(70'000, 'x') + "\""),
         {C + "label: a string of 70000 bytes, more than the limit of 65536"}},
        {"nesting past the limit",
         with_fields("\"numbers\": " + deep),
         // The pointer is cut short too.
         {F +
          ("/objects/0/components/AllFields/numbers" +
           [] {
               std::string zeros;
               // Each /0 is one step inwards. The full pointer is 39 + 251 * 2 = 541 bytes, the
               // size the message gives. The cut to 200 bytes applies to the pointer alone, as F
               // is added outside the parentheses.
               for (int i = 0; i < 251; ++i)
                   zeros += "/0";
               return zeros;
           }())
              .substr(0, 200) +
          "... (541 bytes): arrays and objects nest deeper than 256 levels"}},
        {"array past the limit",
         with_fields("\"numbers\": [" + repeated("1", 10'001) + "]"),
         {C + "numbers: more elements than the limit of 10000"}},
        {"object past the limit",
         with_fields(repeated("\"k\": 1", 1) + ", " +
                     [] {
                         // The keys y0 to y9999 and the single k before them make 10001, one past
                         // the limit. They differ from each other so that the row does not test
                         // duplicate keys instead.
                         std::string keys;
                         for (int i = 0; i < 10'000; ++i)
                             keys += (i ? ", \"y" : "\"y") + std::to_string(i) + "\": 1";
                         return keys;
                     }()),
         {F + "/objects/0/components/AllFields: more keys than the limit of 10000"}},
        {"objects past the limit",
         "{ \"objects\": [" + repeated("{ \"children\": [" + repeated("{}", 99) + "] }", 101) + "] }",
         {F + "/objects/100 (GameObject): the file holds more than 10000 objects"}},
        {"control characters in a key",
         "{ \"objects\": [{ \"components\": { \"Evil\\nscenes/x.json: /: forged\": {} } }] }",
         {F + "/objects/0/components/Evil\\nscenes~1x.json: ~1: forged (GameObject): unknown component "
              "\"Evil\\nscenes/x.json: /: forged\""}},
        {"a long value is quoted short",
         with_fields("\"pattern\": \"" + std::string(1000, 'z') + "\""),
         {C + "pattern (A): unknown value \"" + std::string(60, 'z') +
          "\"... (1000 bytes) (one of Forward, Side, Circle, Random)"}},
        many_faults(250),
    };
}

// Rows about what a file says, from broken syntax to references that lead nowhere. Two rows expect
// several faults: one shows that reading goes on after the first fault, the other that a
// template's own faults come before the fault of the field that names it.
std::vector<BadFile> bad_files() {
    // Columns count from 1 and point at the character that broke the parse: in the third line of
    // the first row, four spaces and { "name": "A", take 18 columns, so the second comma is at 19.
    // Range rows use values outside the range: layer 32 for 0..31, pattern 4 for 0..3, and
    // 3000000000 against the 32-bit maximum of 2147483647.
    return {
        {"malformed JSON",
         "{\n  \"objects\": [\n    { \"name\": \"A\",, }\n  ]\n}",
         {F +
          "/: malformed JSON at line 3, column 19: syntax error while parsing object key - unexpected ','; "
          "expected string literal"}},
        {"a trailing comma",
         "{ \"objects\": [{ \"name\": \"A\" },\n] }",
         {F + "/: malformed JSON at line 2, column 1: syntax error while parsing value - unexpected ']'; "
              "expected '[', '{', or a literal (a trailing comma?)"}},
        {"a missing comma",
         "{ \"objects\": [{ \"name\": \"A\" } { \"name\": \"B\" }] }",
         {F + "/: malformed JSON at line 1, column 31: syntax error while parsing array - unexpected '{'; "
              "expected ']' (a missing comma?)"}},
        {"NaN",
         "{ \"objects\": [{ \"position\": [NaN, 0, 0] }] }",
         {F +
          "/: malformed JSON at line 1, column 30: syntax error while parsing value - invalid literal; last "
          "read: \"\\\"position\\\": [N\" (NaN and Infinity are not JSON numbers)"}},
        {"not an object", "[1, 2]", {F + "/: expected an object"}},
        {"duplicate key",
         R"({ "objects": [{ "name": "A" }, { "components": { "Marker": {}, "Marker": {} } }] })",
         {F + "/objects/1/components/Marker: duplicate key \"Marker\""}},
        {"unknown component",
         R"({ "objects": [{ "name": "A", "components": { "Nope": {} } }] })",
         {F + "/objects/0/components/Nope (A): unknown component \"Nope\""}},
        {"unknown field",
         with_fields(R"("sped": 1)"),
         {C + "sped (A): unknown field \"sped\" of AllFields (did you mean \"speed\"?)"}},
        {"unknown object key",
         R"({ "objects": [{ "name": "A", "colour": [1, 0, 0] }] })",
         {F + "/objects/0/colour (A): unknown field \"colour\" of an object"}},
        {"unknown file key",
         R"({ "objets": [] })",
         {F + "/objets: unknown field \"objets\" of a scene file"}},
        {"wrong type", with_fields(R"("count": "three")"), {C + "count (A): expected an integer"}},
        {"fraction for an integer",
         with_fields(R"("count": 1.5)"),
         {C + "count (A): expected a whole number within 32 bits"}},
        {"integer too large",
         with_fields(R"("count": 3000000000)"),
         {C + "count (A): expected a whole number within 32 bits"}},
        {"wrong list element",
         with_fields(R"("numbers": [1, "x"])"),
         {C + "numbers/1 (A): expected an integer"}},
        {"short vector", with_fields(R"("offset": [1, 2])"), {C + "offset (A): expected [x, y, z]"}},
        {"bad colour", with_fields(R"("tint": "red")"), {C + "tint (A): expected [r, g, b] or [r, g, b, a]"}},
        {"fixed array size",
         with_fields(R"("weights": [1, 2])"),
         {C + "weights (A): expected a list of 3 items"}},
        {"unknown enum name",
         with_fields(R"("pattern": "Zigzag")"),
         {C + "pattern (A): unknown value \"Zigzag\" (one of Forward, Side, Circle, Random)"}},
        {"enum number out of range",
         with_fields(R"("pattern": 4)"),
         {C + "pattern (A): value 4 out of range 0..3"}},
        {"runtime state",
         with_fields(R"("hits": 3)"),
         {C + "hits (A): is runtime state, not settable from data"}},
        {"dangling reference",
         with_fields(R"("target": "A/Nowhere")"),
         {C + "target (A): dangling reference \"A/Nowhere\""}},
        {"dangling in a list",
         with_fields(R"("targets": ["A", "Z"])"),
         {C + "targets/1 (A): dangling reference \"Z\""}},
        {"component missing on target",
         with_fields(R"("partner": "A/B")"),
         {C + "partner (A): \"A/B\" has no AllFields"}},
        {"unknown layer",
         R"({ "objects": [{ "name": "A", "layer": "Lava" }] })",
         {F + "/objects/0/layer (A): unknown layer \"Lava\""}},
        {"layer out of range",
         R"({ "objects": [{ "name": "A", "layer": 32 }] })",
         {F + "/objects/0/layer (A): expected a layer name or a number 0..31"}},
        {"unknown layer in a mask",
         with_fields(R"("mask": ["Ball", "Lava"])"),
         {C + "mask/1 (A): unknown layer \"Lava\""}},
        {"unknown tag",
         R"({ "objects": [{ "name": "A", "tag": "Boss" }] })",
         {F + "/objects/0/tag (A): unknown tag \"Boss\" (not in project.json)"}},
        {"slash in a name",
         R"({ "objects": [{ "name": "A/B" }] })",
         {F + "/objects/0/name (A/B): an object's name cannot hold '/' (paths use it)"}},
        {"missing template file",
         with_fields(R"("spawn": "levels/missing.json")"),
         {C + "spawn (A): missing template file \"levels/missing.json\""}},
        {"template outside the folder",
         with_fields(R"("spawn": "../secret.json")"),
         {C + "spawn (A): template path \"../secret.json\" must stay inside the assets folder"}},
        {"absolute template path",
         with_fields(R"("spawn": "/etc/passwd")"),
         {C + "spawn (A): template path \"/etc/passwd\" must be relative to the assets folder"}},
        {"template with faults",
         with_fields(R"("spawn": "levels/broken.json")"),
         {"levels/broken.json: /objects/0/components/Nope (GameObject): unknown component \"Nope\"",
          C + "spawn (A): template \"levels/broken.json\" has faults"}},
        {"template that includes itself",
         with_fields(R"("spawn": "scenes/bad.json")"),
         {C + "spawn (A): template \"scenes/bad.json\" includes itself"}},
        {"unknown method",
         with_fields(R"("onClick": [{ "target": "A", "call": "Pong" }])"),
         {C + "onClick/0/call (A): unknown method \"Pong\""}},
        {"method on a target without its class",
         with_fields(R"("onClick": [{ "target": "A/B", "call": "Ping" }])"),
         {C + "onClick/0/call (A): \"A/B\" has no component that offers Ping"}},
        {"arguments that do not fit",
         with_fields(R"("onClick": [{ "target": "A", "call": "Ping", "args": [1] }])"),
         {C + "onClick/0/args (A): arguments do not fit Ping(string, int)"}},
        {"several faults in one file",
         with_fields(R"("count": true, "speed": "fast", "extra": 1)"),
         {C + "count (A): expected an integer", C + "speed (A): expected a number",
          C + "extra (A): unknown field \"extra\" of AllFields"}},
    };
}

} // namespace

TEST(SceneFileFaults, EachBadFileReportsExactlyItsFaults) {
    std::vector<BadFile> all = bad_files();
    // The temporary vector lives until the loop ends, so its rows can be moved out rather than
    // copied.
    for (BadFile& bad : files_past_limits())
        all.push_back(std::move(bad));
    for (const BadFile& bad : all) {
        SCOPED_TRACE(bad.what);
        // Made anew for each row, so nothing written or loaded for one row can affect the next.
        test::DataFixture data;
        // Only the row whose spawn names this template needs it; that row expects this file's
        // fault under this file's own path.
        data.files.write("levels/broken.json", R"({ "objects": [{ "components": { "Nope": {} } }] })");
        data.files.write("scenes/bad.json", bad.text);
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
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
    // Held by value, so the failed load below cannot change what it is compared with.
    const auto before = world.all_objects();

    EXPECT_FALSE(world.load_scene("bad"));
    EXPECT_EQ(world.all_objects(), before);
    EXPECT_EQ(world.scene_name(), "good");
    // One line in total: the good load logged nothing and the bad one logged its single fault.
    // ASSERT also guards the index below.
    ASSERT_EQ(world.log().recent().size(), 1u);
    EXPECT_NE(world.log().recent()[0].find("/objects/0/components/AllFields/count (A): expected an integer"),
              std::string::npos);
}

TEST(SceneFileFaults, AFileLargerThanTheLimitIsRefusedUnread) {
    test::DataFixture data;
    // Valid JSON followed by 5 * 1048576 = 5242880 spaces, over the limit of 4194304, so size is
    // the one reason to refuse it.
    data.files.write("scenes/big.json", "{ \"objects\": [] }" + std::string(5u << 20, ' '));
    EXPECT_EQ(
        data.faults_of("scenes/big.json"),
        std::vector<std::string>{"scenes/big.json: /: the file is larger than the limit of 4194304 bytes"});
}

TEST(SceneFileFaults, SceneNamesFromDataStayInsideTheScenesFolder) {
    test::DataFixture data;
    // A valid scene one level above the scenes folder. If "../secret" were simply joined to that
    // folder it would find this file and load.
    data.files.write("secret.json", R"({ "objects": [{ "name": "Secret" }] })");
    for (const char* name : {"../secret", "/tmp/x", "", ".hidden", "a/b"}) {
        SCOPED_TRACE(name);
        // Fresh for each name, since the check below expects exactly one fault.
        engine::DataErrors errors;
        EXPECT_EQ(data.assets.load_scene(name, errors), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        // Tells a refused name from a file that was merely not found.
        EXPECT_NE(errors[0].message.find("bad scene name"), std::string::npos);
    }
}

// The level viewer reads a draft with faults to draw what it holds; a load still refuses it afterwards.
TEST(SceneFileFaults, ADraftIsKeptWithItsFaultsWhereItsJsonReads) {
    test::DataFixture data;
    data.files.write("scenes/bad.json", with_fields(R"("target": "Nowhere", "count": 3)"));
    engine::DataErrors errors;
    // Takes a full path where load_template takes one relative to the assets folder. The draft and
    // its faults come back together, so a result here does not mean the file is correct.
    const auto draft = data.assets.load_draft(data.files.root() / "scenes" / "bad.json", errors);
    ASSERT_TRUE(draft);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].to_string().find("AllFields/target (A): dangling reference"), std::string::npos);

    engine::World world;
    world.log().set_echo(false);
    engine::GameObject& holder = world.create_object("view");
    holder.set_active(false);
    engine::GameObject& root = draft->build(world, &holder);
    const auto* fields = root.find_child("A")->get_component<test::AllFields>();
    ASSERT_TRUE(fields);
    // The dangling reference is built as null, while the valid count beside it and the child B are
    // kept.
    EXPECT_EQ(fields->target, nullptr);
    EXPECT_EQ(fields->count, 3);
    EXPECT_TRUE(root.find_child("A/B"));

    errors.clear();
    // Runs after the draft was read from the same file, so it also shows that a draft does not
    // make a later load accept it.
    EXPECT_FALSE(data.assets.load_template("scenes/bad.json", errors));
    // Text cut off in mid-list cannot be parsed, so there is nothing to make a draft from.
    data.files.write("scenes/broken.json", R"({ "objects": [ )");
    EXPECT_FALSE(data.assets.load_draft(data.files.root() / "scenes" / "broken.json", errors));
}
