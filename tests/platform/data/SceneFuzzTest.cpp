// Feeds a few thousand damaged scene files to the loader: each must be refused with faults, or load,
// build, run and dump, without a crash (the sanitizer build also checks for leaks and undefined
// behaviour).

#include "platform/data/SceneFile.hpp"
#include "platform/data/StateDump.hpp"
#include "platform/graphics/Builtins.hpp"
#include "support/AllFields.hpp"

#include <gtest/gtest.h>
#include <random>

using nlohmann::json;

namespace {

// The undamaged scene each round starts from. It has to load without faults, which the test checks
// first; otherwise each damaged copy would be refused for the same old fault and the later stages
// would never run. It uses both the test components and the built-in ones, so both have to be
// registered.
constexpr std::string_view base_scene = R"({ "name": "fuzz", "objects": [
  { "name": "Holder", "tag": "Player", "layer": "Ball", "position": [1, 2, 3], "euler": [0, 90, 0],
    "components": {
      "AllFields": {
        "flag": true, "count": -7, "speed": 0.1, "label": "hi", "size": [1.5, 2], "offset": [0.25, -0.5, 3],
        "tint": [0.2, 0.5, 1], "pattern": "Circle", "numbers": [1, 2, 3], "weights": [0.25, 0.5, 0.25],
        "points": [[1, 0, 0]], "patterns": ["Side", 3], "target": "Holder/Child", "targets": ["Other", null],
        "partner": "Other", "spawn": "levels/bit.json", "mask": ["Default", "Ball"],
        "wave": { "count": 4, "delay": 1.25 }, "waves": [{ "count": 2 }],
        "onClick": [{ "target": "Other", "call": "Ping", "args": ["x", 3] }] },
      "Marker": { "enabled": false },
      "Text": { "text": "0:59", "alignment": "middleCenter" },
      "Button": { "onClick": [{ "target": "Holder", "call": "Ping" }] },
      "Camera": { "fieldOfView": 60 } },
    "children": [{ "name": "Child", "active": false, "children": [{ "name": "Grandchild" }] }] },
  { "name": "Other", "components": { "AllFields": { "mask": 5 }, "MeshRenderer": { "mesh": "sphere" } } } ] })";

// Values that probe each type check: wrong kinds, edges of ranges, odd strings, deep nesting.
std::vector<json> odd_values() {
    // 201 nested arrays in the end, the empty one and 200 around it. That stays below the loader's
    // limit of 256 levels even inside the base scene, so the value can reach the field's own type
    // check. json::array is spelled out because braces around a single json value may copy it and
    // not wrap it.
    json deep = json::array();
    for (int i = 0; i < 200; ++i)
        deep = json::array({deep});
    // The integers sit on and just past the edges of 32 bits, signed and unsigned, and at the top
    // of 64 bits. The string with a zero byte is given its length, 8, since a plain literal would
    // end after "nul". Some strings are good paths or references in the base scene, so a replaced
    // field may also stay valid.
    return {nullptr,
            true,
            false,
            0,
            -1,
            2147483647,
            -2147483648LL,
            2147483648LL,
            4294967296LL,
            18446744073709551615ULL,
            1.5,
            -0.0,
            1e300,
            -1e-300,
            "",
            "Holder",
            "Holder/Child/Grandchild",
            "Nowhere/x",
            "levels/bit.json",
            "../../etc/passwd",
            "/abs.json",
            std::string("nul\0byte", 8),
            "\xff\xfe bad utf-8",
            std::string(5000, 'x'),
            json::array(),
            json::array({1, 2, 3}),
            json::array({1, 2, 3, 4, 5}),
            json::array({"Default", "Nope"}),
            json::object(),
            json::object({{"count", "x"}}),
            json::object({{"target", "Other"}, {"call", "Ping"}}),
            deep};
}

// Every value in the document, as a JSON pointer.
void collect(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // A value is added before its children, so the root, with the empty pointer, comes first and
    // the list is never empty; mutate takes a remainder by its size. json keeps object keys
    // sorted, so equal documents give equal lists.
    out.push_back(at);
    if (value.is_object())
        for (const auto& [key, item] : value.items())
            collect(item, at / key, out);
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i)
            collect(value[i], at / i, out);
}

std::string mutate(const json& base, std::mt19937& rng, const std::vector<json>& odd) {
    json doc = base;
    // One to four edits, each applied to the result of the one before.
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // Collected again for each edit, as the one before may have removed, renamed or replaced
        // what the old pointers named.
        std::vector<json::json_pointer> pointers;
        collect(doc, json::json_pointer(), pointers);
        const json::json_pointer at = pointers[rng() % pointers.size()];
        switch (rng() % 4) {
        case 0:
            if (at.empty())
                doc = odd[rng() % odd.size()];
            else
                doc[at] = odd[rng() % odd.size()];
            break;
        case 1: // remove a key or an element
            // The root has no parent to be removed from, so this edit then does nothing; renaming
            // skips it too.
            if (!at.empty()) {
                json& parent = doc[at.parent_pointer()];
                if (parent.is_object())
                    parent.erase(at.back());
                else if (parent.is_array() && !parent.empty())
                    parent.erase(static_cast<std::size_t>(std::stoul(at.back())) % parent.size());
            }
            break;
        case 2: // rename a key
            // Only object members have a key to rename. "count" becomes "countx", for example,
            // which tests unknown names while the value stays good.
            if (!at.empty() && doc[at.parent_pointer()].is_object()) {
                json& parent = doc[at.parent_pointer()];
                // Copied out first, since the erase destroys the member.
                json moved = parent[at.back()];
                parent.erase(at.back());
                parent[at.back() + "x"] = std::move(moved);
            }
            break;
        default: // copy one value over another
            // json's assignment takes its source by value, so the copy is complete before the
            // target changes, even when one of the two contains the other. Copying an outer value
            // into an inner one makes the document grow and nest.
            doc[at] = doc[pointers[rng() % pointers.size()]];
            break;
        }
    }
    // The replace handler is needed for the odd string that is not UTF-8: by default dump would
    // throw on it. Its bad bytes are written as the replacement character, so raw bad bytes come
    // only from the damage to the text below.
    std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    // Now and then, damage the text itself.
    if (rng() % 4 == 0 && !text.empty()) {
        const std::size_t where = rng() % text.size();
        switch (rng() % 3) {
        case 0:
            text[where] = static_cast<char>(rng() % 256);
            break;
        case 1:
            // erase stops at the end of the text, so a count that runs past it does no harm.
            text.erase(where, 1 + rng() % 8);
            break;
        default:
            // One to three copies of one of the eight characters, mostly JSON punctuation, to
            // unbalance brackets and strings.
            text.insert(where, std::string(1 + rng() % 3, "{}[],:\"0"[rng() % 8]));
            break;
        }
    }
    return text;
}

} // namespace

TEST(SceneFuzz, DamagedFilesAreRefusedOrLoadCleanly) {
    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    test::register_test_components(components, methods);
    engine::register_builtin_components(components);

    // The base scene names the layer "Ball" and the tag "Player", and an unknown name would be a
    // fault.
    auto project = std::make_shared<engine::ProjectSettings>();
    project->physics.layers.set_name(8, "Ball");
    project->tags = {"Player"};

    engine::DataErrors errors;
    // Refuses each template. It serves only to parse "Bit", which names none, so that the real
    // environment below can hand out a finished prefab.
    const engine::SceneFile::Environment bare{project, components, methods,
                                              [](std::string_view, std::string& why, engine::DataErrors&) {
                                                  why = "no templates here";
                                                  return std::shared_ptr<const engine::Prefab>();
                                              }};
    const auto bit =
        engine::SceneFile::parse(R"({ "objects": [{ "name": "Bit" }] })", "bit.json", bare, errors);
    ASSERT_TRUE(bit);
    const engine::SceneFile::Environment environment{
        project, components, methods,
        [bit](std::string_view file, std::string& why,
              engine::DataErrors&) -> std::shared_ptr<const engine::Prefab> {
            if (file == "levels/bit.json")
                return bit;
            why = "missing template file";
            return nullptr;
        }};

    const json base = json::parse(base_scene);
    ASSERT_TRUE(engine::SceneFile::parse(base_scene, "fuzz.json", environment, errors))
        << errors.front().to_string();

    // A fixed seed, so a failure comes back when the same build runs again.
    std::mt19937 rng(20240611);
    const auto odd = odd_values();
    int loaded = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = mutate(base, rng, odd);
        // Emptied each round, so the checks below see only this file's faults.
        errors.clear();
        const auto scene = engine::SceneFile::parse(text, "fuzz.json", environment, errors);
        // The parser's contract is checked both ways: no scene means at least one fault, and a
        // scene means none.
        if (!scene) {
            ASSERT_FALSE(errors.empty()) << "refused without a fault: " << text;
            continue;
        }
        ASSERT_TRUE(errors.empty()) << text;
        ++loaded;
        // A new world for each scene, so nothing built from one file is left for the next.
        engine::World world;
        world.log().set_echo(false);
        world.build_then_wake([&] { scene->build(world); });
        world.tick();
        // The second tick runs on the state the first one left behind.
        world.tick();
        const engine::StateDump dump(*project);
        EXPECT_TRUE(dump.take(world).is_object());
    }
    // The mutations should leave a fair share of files loadable, or the build and dump paths go untested.
    EXPECT_GT(loaded, 100);
}
