// The keyboard's shortcuts press the scene's own buttons: on the title, in play and in the settings.

#include "app/KeyShortcuts.hpp"

#include "app/Session.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

namespace {

// Opens one scene headless on the repository's own assets. The seed is fixed so that a run can be
// repeated, and prefs presets named integers for the tests that need them. The result can be null,
// so each test asserts on it before it takes the world.
std::unique_ptr<Session> open_scene(const std::string& scene,
                                    std::vector<std::pair<std::string, int>> prefs = {}) {
    Options options;
    options.headless = true;
    options.data = std::string(REBOUND_SOURCE_DIR) + "/assets";
    options.scene = scene;
    options.seed = 3;
    options.prefs = std::move(prefs);
    return Session::open(options);
}

// Every tick advances by the same fixed step, so waits are counted in frames and do not depend on
// how fast the machine runs.
void frames(engine::World& world, int count) {
    for (int i = 0; i < count; ++i)
        world.tick(engine::World::headless_frame_seconds);
}

// A path that finds nothing and an object inactive in the hierarchy both read as not shown.
bool shown(engine::World& world, const std::string& path) {
    const engine::GameObject* object = world.find_path(path);
    return object && object->active_in_hierarchy();
}

} // namespace

// A failed ASSERT here returns from this helper only; the calling test is marked failed but goes
// on to its next line.
void click(engine::World& world, const std::string& name) {
    engine::GameObject* object = world.find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->get_component<engine::Button>()->click()) << name;
}

TEST(KeyShortcuts, OnTheTitleEscapeBacksOutOfTheSettingsAndThenQuits) {
    auto session = open_scene("title");
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    frames(world, 2);
    click(world, "SettingsButton");
    click(world, "ResetButton");
    EXPECT_FALSE(apply_shortcut(world, Shortcut::Primary)) << "PLAY lies under the settings";

    // Each Back peels off one layer: first the reset question, then the settings panel, and only
    // with both gone does the third ask to quit.
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Back));
    EXPECT_FALSE(shown(world, "UI/Settings/SettingsPanel/ResetConfirm"));
    EXPECT_TRUE(shown(world, "UI/Settings/SettingsPanel"));
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Back));
    EXPECT_FALSE(shown(world, "UI/Settings/SettingsPanel"));
    EXPECT_FALSE(world.quit_requested());
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Back));
    EXPECT_TRUE(world.quit_requested());
}

TEST(KeyShortcuts, OnTheTitleEscapeClosesTheLevelMapBeforeItQuits) {
    auto session = open_scene("title", {{"tutNum", 5}, {"lvlNum", 3}});
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    frames(world, 2);
    click(world, "LevelsButton");
    ASSERT_TRUE(shown(world, "UI/LevelMap/Map"));
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Back));
    EXPECT_FALSE(shown(world, "UI/LevelMap/Map"));
    EXPECT_FALSE(world.quit_requested());
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Back));
    EXPECT_TRUE(world.quit_requested());
}

TEST(KeyShortcuts, EnterPlaysFromTheTitleAndStartsTheMatchAndPPausesAndResumes) {
    auto session = open_scene("title", {{"tutNum", 1}});
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    frames(world, 2);
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Primary));
    // The scene's name is not checked straight after the press: two frames run first for the
    // change to take place.
    frames(world, 2);
    ASSERT_EQ(world.scene_name(), "game");

    EXPECT_FALSE(apply_shortcut(world, Shortcut::Pause)) << "nothing to pause before the start";
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Primary)); // TAP TO PLAY
    frames(world, 130);
    GameManager& match = *GameManager::instance;
    ASSERT_FALSE(match.stopGame) << "in play after the countdown";
    // stopGame reads true while paused and false in play, so it flips with each of the three
    // presses from here on.
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Pause));
    EXPECT_TRUE(match.stopGame);
    EXPECT_TRUE(shown(world, "UI/WinPanel/PausePanel"));
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Back)); // Esc resumes as P does
    EXPECT_FALSE(match.stopGame);
    // Esc in play pauses; it never quits the game scene.
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Back));
    EXPECT_TRUE(match.stopGame);
    EXPECT_FALSE(world.quit_requested());
}
