// The match controller as a scene designer writes it: every reference and setting loads from a scene
// file, scene controls bind to its operations, and its state shows in dumps.

#include "game/RegisterGame.hpp"
#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/data/Assets.hpp"
#include "platform/data/StateDump.hpp"
#include "platform/graphics/Builtins.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/TempAssets.hpp"

#include <gtest/gtest.h>

namespace {

// Loads a small scene from JSON and checks that the match controller takes its references, colours
// and flags from it, that a button starts the match, and that a state dump shows the result. The
// scene goes from this string to a temporary file, through Assets into a World, and one tick runs
// before the controller is read. Component types and methods are registered before the scene
// loads, since the scene names them as text.
constexpr std::string_view match_scene = R"({ "name": "match", "objects": [
  { "name": "Border", "components": { "MeshRenderer": { "mesh": "box" } } },
  { "name": "UI", "children": [
      { "name": "StartPanel", "children": [
          { "name": "StartButton", "components": { "Button": {
              "onClick": [{ "target": "GameManager", "call": "StartGame" }] } } } ] },
      { "name": "StartTimerPanel", "active": false, "components": { "Animator": {} } },
      { "name": "Timer", "components": { "Text": { "text": "" } } },
      { "name": "Flag", "components": { "Image": {} } } ] },
  { "name": "GameManager", "components": { "GameManager": {
      "startPanel": "UI/StartPanel", "startTimerPanel": "UI/StartTimerPanel", "timerTxt": "UI/Timer",
      "flagImg": "UI/Flag", "border": "Border", "flags": ["flag_a", "flag_b"], "playerWin": true,
      "TutorialColor": [0.9, 0.6, 0.1, 1], "LevelsColor": [[0.9, 0.2, 0.2, 1]] } } } ] })";

// Buttons call through the program's method registry, so the game registers there, once.
void register_once() {
    // A static local is initialised on the first call only, so repeated calls register nothing
    // twice.
    static const bool registered = [] {
        engine::register_builtin_components(engine::component_registry());
        register_game_components(engine::component_registry(), engine::method_registry());
        return true;
    }();
    (void)registered;
}

} // namespace

TEST(GameManagerData, ASceneFileSetsTheControllerAndItsControlsDriveIt) {
    test::TempAssets files;
    register_once();
    engine::Assets assets(files.root(), engine::component_registry(), engine::method_registry());
    files.write("scenes/match.json", match_scene);
    engine::DataErrors errors;
    ASSERT_TRUE(assets.load_project(errors));
    // The message is evaluated only when the load fails, so front() isn't called on the empty list
    // of a good load.
    ASSERT_TRUE(assets.load_scene("match", errors)) << errors.front().to_string();

    engine::World world;
    world.log().set_echo(false);
    // Attached first, so the world can find "match" by name.
    assets.attach(world);
    ASSERT_TRUE(world.load_scene("match"));
    world.tick();

    ASSERT_TRUE(GameManager::instance);
    GameManager& gm = *GameManager::instance;
    ASSERT_TRUE(gm.startTimerPanel && gm.border && gm.timerTxt);
    EXPECT_EQ(gm.startPanel, world.find_path("UI/StartPanel"));
    // The scene doesn't set goalAnim; it is the Animator on the timer panel.
    EXPECT_EQ(gm.goalAnim, gm.startTimerPanel->get_component<engine::Animator>());
    EXPECT_EQ(gm.startTimerPanel->name(), "StartTimerPanel");
    EXPECT_EQ(gm.flags, (std::vector<std::string>{"flag_a", "flag_b"}));
    EXPECT_TRUE(gm.playerWin) << "the first kick-off reads the scene's last result";
    // curColor is the one LevelsColor entry, not TutorialColor, and the border's material has the
    // same value.
    EXPECT_EQ(gm.curColor, (engine::Color{0.9f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(gm.border->material(0)->color, gm.curColor);
    // The scene leaves this text empty, so "0:00" was written at run time.
    EXPECT_EQ(gm.timerTxt->text, "0:00");
    EXPECT_TRUE(gm.startPanel->active_self());

    ASSERT_TRUE(world.find_path("UI/StartPanel/StartButton")->get_component<engine::Button>()->click());
    EXPECT_TRUE(gm.startGame);
    EXPECT_FALSE(gm.startPanel->active_self());

    const engine::StateDump dump(assets.project());
    const auto state = dump.component(gm, engine::StateDump::live_set(world));
    // No tick has passed since the click, so play is still stopped although the start is under
    // way.
    EXPECT_EQ(state["stopGame"], true);
    EXPECT_EQ(state["startGame"], true);
    EXPECT_EQ(state["timerTxt"], "UI/Timer");
    // Neither this nor secTime is set in the scene.
    EXPECT_EQ(state["ballFireBall"], -1);
    EXPECT_EQ(state["secTime"], 60);
}
