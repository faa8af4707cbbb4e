// Rigs: a file places a rig's objects with an instance and overrides what differs, and every fault about
// what came from a rig names the file, the instance and the place in the rig (or the override that set it).

#include "platform/core/World.hpp"
#include "support/DataFixture.hpp"

#include <gtest/gtest.h>

namespace {

// The rig that the tests below share: Body with its child Arrow, and Mark beside it. The target is
// a path inside the rig. The rig's own name, "parts", is what a fault shows for an instance that
// gives no name.
constexpr std::string_view parts_rig = R"({ "name": "parts", "objects": [
  { "name": "Body", "tag": "Player", "position": [0, 1, 0],
    "components": { "AllFields": { "count": 1, "speed": 2, "label": "rig", "target": "Body/Arrow" } },
    "children": [{ "name": "Arrow", "position": [0, 0, 1] }] },
  { "name": "Mark", "components": { "Marker": {} } } ] })";

} // namespace

TEST(Rigs, AnInstanceStandsForTheRigsObjectsWithItsOverrides) {
    test::DataFixture data;
    data.files.write("rigs/parts.json", parts_rig);
    // The keys of the overrides are paths inside the rig. Under each, the object's own fields and
    // its components stand side by side. A null takes away what the rig set: a null label falls
    // back to the component's default, and a null Marker removes the component. Naming a component
    // that the object lacks adds it.
    data.files.write("levels/a.json", R"({ "objects": [
      { "name": "Before" },
      { "instance": "rigs/parts.json", "name": "Parts", "overrides": {
          "Body": { "position": [3, 1, -2], "tag": "Ball",
                    "AllFields": { "count": 5, "label": null }, "Marker": {} },
          "Body/Arrow": { "active": false },
          "Mark": { "Marker": null } } },
      { "name": "After" } ] })");
    engine::DataErrors errors;
    const auto level = data.assets.load_template("levels/a.json", errors);
    // The streamed part runs only when the assertion fails, so front() is not called on the empty
    // list that a good load leaves.
    ASSERT_TRUE(level) << errors.front().to_string();
    EXPECT_TRUE(errors.empty());

    engine::World world;
    engine::GameObject& root = world.instantiate(*level);
    std::vector<std::string> names;
    for (const engine::GameObject* child : root.children())
        names.push_back(child->name());
    // No object called "Parts" appears. The instance adds none of its own: the rig's two top
    // objects take its place, in their order, between its neighbours.
    EXPECT_EQ(names, (std::vector<std::string>{"Before", "Body", "Mark", "After"}));

    engine::GameObject& body = *root.find_child("Body");
    const auto* fields = body.get_component<test::AllFields>();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->count, 5);                              // overridden
    EXPECT_FLOAT_EQ(fields->speed, 2.0f);                     // kept from the rig
    EXPECT_EQ(fields->label, test::AllFields().label);        // removed: back to its default
    EXPECT_EQ(fields->target, root.find_child("Body/Arrow")); // the rig's reference, into this copy
    EXPECT_EQ(body.tag(), "Ball");
    // The override replaces the rig's position (0, 1, 0) as a whole; added to it, the result would
    // be (3, 2, -2).
    EXPECT_EQ(body.transform().position(), glm::vec3(3, 1, -2));
    EXPECT_NE(body.get_component<test::Marker>(), nullptr); // added
    EXPECT_FALSE(root.find_child("Body/Arrow")->active_self());
    EXPECT_EQ(root.find_child("Mark")->get_component<test::Marker>(), nullptr); // removed

    // The rig itself is untouched: a second file gets it as written.
    data.files.write("levels/b.json", R"({ "objects": [{ "instance": "rigs/parts.json" }] })");
    // Loaded through the same assets after the overridden level. Overrides written into a shared
    // rig would show up here as a count of 5 and the default label.
    const auto plain = data.assets.load_template("levels/b.json", errors);
    ASSERT_TRUE(plain);
    engine::GameObject& other = world.instantiate(*plain);
    EXPECT_EQ(other.find_child("Body")->get_component<test::AllFields>()->count, 1);
    EXPECT_EQ(other.find_child("Body")->get_component<test::AllFields>()->label, "rig");
}

TEST(Rigs, AFaultNamesTheInstanceAndThePlaceInTheRigOrTheOverride) {
    struct Case {
        const char* what;
        const char* instance;
        std::vector<std::string> faults;
    };
    // A fault in an override is located by its pointer under /overrides. A fault in what the rig
    // itself holds gives the instance first, then the rig's file and the pointer there, even when
    // an override caused it, as with the renamed Arrow. In a pointer the slash inside a key is
    // written ~1, so "Body/Arrow" appears as Body~1Arrow. A rig that is faulty in itself reports
    // its own fault first, then the instance that could not use it.
    const Case cases[] = {
        {"a misspelt object",
         R"({"instance": "rigs/parts.json", "name": "Parts", "overrides": {"Bdy": {}}})",
         {"levels/a.json: /objects/0/overrides/Bdy (Parts): no object \"Bdy\" in \"rigs/parts.json\" (did "
          "you "
          "mean \"Body\"?)"}},
        {"an overridden value of the wrong type",
         R"({"instance": "rigs/parts.json", "name": "Parts",
             "overrides": {"Body": {"AllFields": {"count": "many"}}}})",
         {"levels/a.json: /objects/0/overrides/Body/AllFields/count (Parts): expected an integer"}},
        {"a misspelt component added by an override",
         R"({"instance": "rigs/parts.json", "overrides": {"Body/Arrow": {"Markr": {}}}})",
         {"levels/a.json: /objects/0/overrides/Body~1Arrow/Markr (parts): unknown component \"Markr\" (did "
          "you "
          "mean \"Marker\"?)"}},
        {"a dangling reference once an override renamed its target",
         R"({"instance": "rigs/parts.json", "name": "Parts", "overrides": {"Body/Arrow": {"name": "Tip"}}})",
         {"levels/a.json: /objects/0 (Parts): rigs/parts.json: /objects/0/components/AllFields/target "
          "(Body): "
          "dangling reference \"Body/Arrow\""}},
        {"a missing rig",
         R"({"instance": "rigs/none.json", "name": "Parts"})",
         {"levels/a.json: /objects/0/instance (Parts): missing template file \"rigs/none.json\""}},
        {"a rig with a fault of its own",
         R"({"instance": "rigs/broken.json", "name": "Parts"})",
         {"rigs/broken.json: /objects/0/tag (Body): unknown tag \"Boss\" (not in project.json)",
          "levels/a.json: /objects/0/instance (Parts): template \"rigs/broken.json\" has faults"}},
        {"an unknown field of the instance",
         R"({"instance": "rigs/parts.json", "overide": {}})",
         {"levels/a.json: /objects/0/overide (parts): unknown field \"overide\" of an instance (it takes "
          "instance, name, overrides) (did you mean \"overrides\"?)"}},
        {"children replaced by an override",
         R"({"instance": "rigs/parts.json", "name": "Parts", "overrides": {"Body": {"children": []}}})",
         {"levels/a.json: /objects/0/overrides/Body/children (Parts): an override cannot replace children: "
          "name a child by its path (\"Body/Child\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so that no file or loaded template carries over from the
        // case before.
        test::DataFixture data;
        data.files.write("rigs/parts.json", parts_rig);
        data.files.write("rigs/broken.json", R"({ "objects": [{ "name": "Body", "tag": "Boss" }] })");
        data.files.write("levels/a.json", std::string(R"({ "objects": [)") + c.instance + "] }");
        // Compares the whole list, so an additional fault or another order fails as well.
        EXPECT_EQ(data.faults_of("levels/a.json"), c.faults);
    }
}

TEST(Rigs, ARuleOnAnObjectFromARigNamesTheFileTheInstanceAndTheRigsPointer) {
    test::TempAssets files;
    files.write("project.json", test::test_project);
    files.write("rigs/parts.json", parts_rig);
    // A rig that consists of an instance of another rig, so that an object reaches the level
    // through two instances.
    files.write("rigs/pair.json", R"({ "objects": [{ "instance": "rigs/parts.json", "name": "Inner" }] })");
    files.write("levels/a.json", R"({ "objects": [
      { "name": "Own", "tag": "Player" },
      { "instance": "rigs/pair.json", "name": "Outer" } ] })");
    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    test::register_test_components(components, methods);
    engine::FileRules rules;
    // The rule is registered for "levels/" and is handed the top objects of the file. Body counts
    // among them although it comes from a rig inside a rig, because instances add no object of
    // their own. Mark is a top object too, but has no Player tag and draws no warning.
    rules.add("levels/", [](std::span<engine::GameObject* const> tops, engine::RuleReport& report) {
        for (const engine::GameObject* top : tops)
            if (top->compare_tag("Player"))
                report.warn(top, "a player");
    });
    engine::Assets assets(files.root(), components, methods, rules);
    engine::DataErrors errors;
    // The project has to load before the template: its file lists the tags that objects may use.
    ASSERT_TRUE(assets.load_project(errors));
    EXPECT_TRUE(assets.load_template("levels/a.json", errors)); // warnings alone: it loads
    std::vector<std::string> lines;
    // The messages begin with the temporary folder's path, which differs between machines; it is
    // cut off together with the separator after it, hence the + 1.
    for (const engine::DataError& error : errors)
        lines.push_back(error.to_string().substr(files.root().string().size() + 1));
    // The second line follows the way to Body one file at a time: Outer in the level, Inner in
    // pair.json, then Body in parts.json, each with the pointer that holds in that file.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "levels/a.json: /objects/0 (Own): warning: a player",
                         "levels/a.json: /objects/1 (Outer): rigs/pair.json: /objects/0 (Inner): "
                         "rigs/parts.json: /objects/0 (Body): warning: a player",
                     }));
}
