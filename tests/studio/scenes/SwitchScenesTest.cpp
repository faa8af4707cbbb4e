/*
 * Checks that a click on a button loads the scene named by the launcher beside it. The fixture
 * writes a small project to a scratch folder, loads it, opens the title scene and runs one frame,
 * in which the launchers attach to their buttons. A click then requests a load, which happens at
 * the end of the next tick. The tests look at the scene name, the objects left and the log.
 */
#include "platform/data/Assets.hpp"
#include "platform/graphics/Builtins.hpp"
#include "platform/ui/Button.hpp"
#include "studio/RegisterStudio.hpp"
#include "studio/scenes/switch_scenes.hpp"
#include "support/TempAssets.hpp"

#include <gtest/gtest.h>

using engine::Button;
using engine::GameObject;
using Lines = std::vector<std::string>;

namespace {

// A title scene with launchers and an object kept across loads, and a game scene.
constexpr std::string_view title_scene = R"({ "name": "title", "objects": [
  { "name": "Services", "components": { "DontDestroyOnLoad": {} },
    "children": [ { "name": "Marker" } ] },
  { "name": "Play", "components": { "Button": {}, "switch_scenes": { "sceneName": "game" } } },
  { "name": "Unnamed", "components": { "Button": {}, "switch_scenes": {} } },
  { "name": "NoButton", "components": { "switch_scenes": { "sceneName": "game" } } },
  { "name": "Title" } ] })";

constexpr std::string_view game_scene = R"({ "name": "game", "objects": [ { "name": "Pitch" } ] })";

class SwitchScenesTest : public ::testing::Test {
protected:
    // Component types are registered before the project loads, so the scenes can name them. The
    // closing tick gives the launchers their first frame, without which a click would reach no
    // listener, and the log is then emptied so that tests see their own lines only.
    SwitchScenesTest() : assets(files.root(), components, methods) {
        engine::register_builtin_components(components);
        Morvane::register_studio_components(components, methods);
        files.write("scenes/title.json", title_scene);
        files.write("scenes/game.json", game_scene);
        // A valid scene outside the scenes folder. A refused "../levels/secret" therefore comes
        // from the check on the name and not from a missing file.
        files.write("levels/secret.json", game_scene);
        engine::DataErrors errors;
        assets.load_project(errors);
        world.log().set_echo(false);
        assets.attach(world);
        EXPECT_TRUE(world.load_scene("title"));
        world.tick();
        world.log().take_recent();
    }

    // The path must lead to an object that has the component, as both pointers are used unchecked.
    // Fetch the button or launcher again after a load, because the old scene's objects are gone.
    Button& button(std::string_view path) { return *world.find_path(path)->get_component<Button>(); }
    switch_scenes& launcher(std::string_view path) {
        return *world.find_path(path)->get_component<switch_scenes>();
    }

    // Clicks and runs the frame, whose end is where a requested scene loads.
    void click_and_tick(std::string_view path) {
        button(path).click();
        world.tick();
    }

    test::TempAssets files;
    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    // Takes the folder and both registries in its constructor, so it must stay declared after
    // them.
    engine::Assets assets;
    engine::World world;
};

} // namespace

TEST_F(SwitchScenesTest, AClickLoadsTheNamedSceneAndKeepsMarkedObjects) {
    GameObject* services = world.find("Services");
    click_and_tick("Play");
    EXPECT_EQ(world.scene_name(), "game");
    EXPECT_NE(world.find("Pitch"), nullptr);
    EXPECT_EQ(world.find("Title"), nullptr);
    EXPECT_EQ(world.find("Play"), nullptr);
    // The same address before and after shows that the object was kept, not built again.
    EXPECT_EQ(world.find("Services"), services);
    EXPECT_NE(world.find_path("Services/Marker"), nullptr);
    EXPECT_TRUE(world.log().recent().empty());
}

TEST_F(SwitchScenesTest, TheNameIsReadAtTheClick) {
    launcher("Play").sceneName = "title";
    click_and_tick("Play");
    EXPECT_EQ(world.scene_name(), "title");
    // Play, Unnamed and NoButton each carry a launcher. Three rather than six shows that the old
    // ones went when the scene loaded over itself.
    EXPECT_EQ(world.find_objects_of_type<switch_scenes>().size(), 3u) << "the title scene was built afresh";
}

TEST_F(SwitchScenesTest, AnEmptyNameAtTheFirstFrameMeansNoListener) {
    // The launcher decides in its first frame whether to listen, and that frame ran in the fixture
    // with the name still empty. Setting a name now comes too late.
    launcher("Unnamed").sceneName = "game";
    click_and_tick("Unnamed");
    EXPECT_EQ(world.scene_name(), "title");
    EXPECT_TRUE(world.log().recent().empty());
}

TEST_F(SwitchScenesTest, ALauncherWithoutAButtonDoesNothing) {
    EXPECT_EQ(world.find("NoButton")->get_component<Button>(), nullptr);
    for (int frame = 0; frame < 3; ++frame)
        world.tick();
    EXPECT_EQ(world.scene_name(), "title");
    EXPECT_TRUE(world.log().recent().empty());
}

TEST_F(SwitchScenesTest, OnlyScenesOfTheBuildLoad) {
    struct Case {
        const char* name;
        const char* line;
    };
    const std::string scenes = (files.root() / "scenes").string();
    // "nowhere" is well formed and fails only when its file is looked up, so its message names the
    // path. The others are refused by the launcher for their form. The empty name gets that far
    // because Play had a name in its first frame and is already listening.
    const Case cases[] = {
        {"nowhere", "/scenes/nowhere.json: /: no scene \"nowhere\""},
        {"../levels/secret", "switch_scenes on Play: bad scene name \"../levels/secret\""},
        {"/etc/passwd", "switch_scenes on Play: bad scene name \"/etc/passwd\""},
        {"levels/secret.json", "switch_scenes on Play: bad scene name \"levels/secret.json\""},
        {"", "switch_scenes on Play: bad scene name \"\""},
    };
    for (const Case& c : cases) {
        // Every case must leave the title scene in place, since the next pass looks up Play in it
        // again.
        launcher("Play").sceneName = c.name;
        click_and_tick("Play");
        EXPECT_EQ(world.scene_name(), "title") << c.name;
        EXPECT_NE(world.find("Title"), nullptr) << c.name;
        const Lines lines = world.log().take_recent();
        // Stops the test when no line was logged, as the next check reads the first one.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    }
}

TEST_F(SwitchScenesTest, AButtonThatOutlivesItsLauncherClicksSafely) {
    world.destroy(launcher("Play"));
    // Lets the removal of the launcher take effect before the click. The button remains, and its
    // click no longer requests a load.
    world.tick();
    click_and_tick("Play");
    EXPECT_EQ(world.scene_name(), "title");
}
