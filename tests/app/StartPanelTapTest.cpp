// "TAP TO PLAY": a tap anywhere on the start panel starts the match, as the finger meets the screen; the
// panel's own button keeps its taps.

#include "app/Session.hpp"
#include "game/match/GameManager.hpp"
#include "platform/render/DeviceInput.hpp"
#include "platform/ui/Button.hpp"

#include <cctype>
#include <gtest/gtest.h>

namespace {

using Kind = engine::DeviceInput::Kind;

// Opens the game scene with a fixed seed and prefs, so the cases differ only in screen size and in
// where they tap. The caller owns the session.
std::unique_ptr<Session> open_game(glm::ivec2 size) {
    Options options;
    options.headless = true;
    options.data = std::string(REBOUND_SOURCE_DIR) + "/assets";
    options.scene = "game";
    options.seed = 3;
    options.size = size;
    options.prefs = {{"tutNum", 5}, {"lvlCount", 0}};
    return Session::open(options);
}

struct Tap {
    // Serves both as the failure message and, stripped to letters and digits, as the name of the
    // test case.
    const char* where;
    glm::ivec2 screen;
    glm::vec2 share; // of the screen, from the bottom-left
};

class StartPanelTap : public testing::TestWithParam<Tap> {};

TEST_P(StartPanelTap, StartsTheMatch) {
    const Tap& tap = GetParam();
    engine::DeviceInput finger; // outlives the session, whose pointer reads it
    auto session = open_game(tap.screen);
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    finger.set_scaler(engine::CanvasScaler{});
    // From here the pointer takes its presses from `finger`, so the test sends raw positions as a
    // device would, not button names as a script does.
    world.system<engine::Pointer>().set_source(&finger);
    world.tick(engine::World::headless_frame_seconds);
    ASSERT_NE(GameManager::instance.get(), nullptr);
    GameManager& match = *GameManager::instance;
    const engine::GameObject* panel = world.find_path("UI/StartPanel");
    ASSERT_NE(panel, nullptr);
    // Makes sure that the match has not begun by itself, or the check after the tap would pass
    // without the tap.
    ASSERT_FALSE(match.startGame);

    // Turns the share into pixels: {0.5, 0.32} of 540x960 gives (270, 307.2).
    const glm::vec2 at = tap.share * glm::vec2(tap.screen);
    finger.push({Kind::Down, at});
    world.tick(engine::World::headless_frame_seconds);
    EXPECT_FALSE(world.system<engine::Pointer>().held()) << "the panel takes the press, not the pitch";
    // The release goes into a frame of its own, so that held() can be checked while the finger is
    // still down.
    finger.push({Kind::Up, at});
    world.tick(engine::World::headless_frame_seconds);
    EXPECT_TRUE(match.startGame) << tap.where;
    EXPECT_FALSE(panel->active_in_hierarchy()) << tap.where;
}

INSTANTIATE_TEST_SUITE_P(AnywhereOnThePanel, StartPanelTap,
                         testing::Values(Tap{"the button", {540, 960}, {0.5f, 0.32f}},
                                         Tap{"the pitch", {540, 960}, {0.5f, 0.6f}},
                                         Tap{"a corner", {540, 960}, {0.03f, 0.03f}},
                                         Tap{"under the top bar", {540, 960}, {0.9f, 0.85f}},
                                         Tap{"a tall phone's top", {1080, 2400}, {0.2f, 0.8f}},
                                         Tap{"a landscape screen's side", {1920, 1080}, {0.05f, 0.5f}}),
                         [](const testing::TestParamInfo<Tap>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "a corner" becomes "acorner". Names must also stay
                             // distinct once stripped, which matters when adding a case. The cast
                             // is needed because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* c = param.param.where; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST(StartPanelTapArea, LeavesTheButtonItsOwnTaps) {
    auto session = open_game({540, 960});
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    // One frame runs before the buttons are looked up, as in the tap test above.
    world.tick(engine::World::headless_frame_seconds);
    const engine::CanvasScaler scaler;
    // Scripts, replays and the bot name the button a tap on it lands on.
    const engine::Button* on_button = engine::Button::at(world, {270.0f, 260.0f}, scaler);
    ASSERT_NE(on_button, nullptr);
    EXPECT_EQ(on_button->game_object().path(), "UI/StartPanel/StartButton");
    // Same column but 440 pixels higher, off the start button, so the tap falls to the panel-wide
    // button instead.
    const engine::Button* beside = engine::Button::at(world, {270.0f, 700.0f}, scaler);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->game_object().path(), "UI/StartPanel/TapAnywhere");
}

} // namespace
