// The view fitted to the screen, as a player meets it: a drag moves the character the way the finger goes
// on the screen, in portrait and in landscape; headless runs look through the scene's camera as it stands;
// the win camera's glide takes the view with it.

#include "game/characters/PlayerController.hpp"
#include "game/props/CameraControl.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/input/Pointer.hpp"

#include <gtest/gtest.h>

namespace {

// A finger the test moves between frames, in screen pixels.
class Finger final : public engine::InputSource {
public:
    enum class Act { Rest, Down, Move, Up };

    void next(Act act, glm::vec2 at) {
        m_act = act;
        m_at = at;
    }

    void poll(engine::World&, engine::Pointer& pointer) override {
        if (m_act == Act::Down)
            pointer.press(m_at);
        else if (m_act == Act::Move)
            pointer.move(m_at);
        else if (m_act == Act::Up)
            pointer.release(m_at);
        m_act = Act::Rest;
    }

private:
    Act m_act = Act::Rest;
    glm::vec2 m_at{0.0f};
};

glm::vec2 on_screen(engine::World& world, glm::vec3 point) {
    return glm::vec2(engine::Camera::main(world)->world_to_screen(point));
}

// A press at `from`, a drag of `frames` frames to `to`, held there `hold` frames, then a release.
void drag(test::ShippedGame& game, Finger& finger, glm::vec2 from, glm::vec2 to, int frames, int hold) {
    finger.next(Finger::Act::Down, from);
    game.frames(1);
    for (int i = 1; i <= frames; ++i) {
        finger.next(Finger::Act::Move, from + (to - from) * (static_cast<float>(i) / frames));
        game.frames(1);
    }
    for (int i = 0; i < hold; ++i) {
        finger.next(Finger::Act::Move, to);
        game.frames(1);
    }
    finger.next(Finger::Act::Up, to);
    game.frames(1);
}

struct DragCase {
    glm::ivec2 size;
    glm::vec2 direction; // on the screen, y up
};

class ScreenDrag : public testing::TestWithParam<DragCase> {};

// After the kick-off throw, a drag beside the character moves it on the screen the way the finger went.
TEST_P(ScreenDrag, MovesTheCharacterTheWayTheFingerGoesOnTheScreen) {
    const DragCase c = GetParam();
    test::ShippedGame game({{"tutNum", 5}});
    game.world.set_fitted_views(true);
    game.world.set_screen_size(c.size);
    Finger finger;
    game.world.system<engine::Pointer>().set_source(&finger);
    game.kick_off();
    PlayerController& player = *game.gm().player;
    ASSERT_TRUE(game.gm().ball->inPlayer);

    // Throw the ball toward the opponent's goal, out of the way.
    const glm::vec3 at = player.transform().position();
    drag(game, finger, on_screen(game.world, {at.x, 0.0f, at.z}),
         on_screen(game.world, {at.x, 0.0f, at.z + 5.0f}), 6, 2);
    game.frames(20);
    ASSERT_FALSE(game.gm().ball->inPlayer);

    const glm::vec3 feet = player.transform().position() - glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec2 before = on_screen(game.world, feet);
    const glm::vec2 press = on_screen(game.world, feet + glm::vec3(1.5f, 0.0f, 0.0f));
    const float reach = static_cast<float>(c.size.y) * 0.12f;
    drag(game, finger, press, press + c.direction * reach, 10, 40);
    ASSERT_FALSE(game.gm().ball->inPlayer) << "the ball came back to the character";
    const glm::vec2 moved =
        on_screen(game.world, player.transform().position() - glm::vec3(0.0f, 1.0f, 0.0f)) - before;
    EXPECT_GT(glm::length(moved), reach * 0.5f);
    EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.9f)
        << "moved by (" << moved.x << ", " << moved.y << ") pixels";
    game.world.system<engine::Pointer>().set_source(nullptr);
}

std::vector<DragCase> drag_cases() {
    std::vector<DragCase> cases;
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1920, 1080), glm::ivec2(2400, 1080)})
        for (const glm::vec2 direction :
             {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
            cases.push_back({size, direction});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenDrag, testing::ValuesIn(drag_cases()),
                         [](const testing::TestParamInfo<DragCase>& c) {
                             const glm::vec2 d = c.param.direction;
                             const char* way = d.x > 0 ? "right" : d.x < 0 ? "left" : d.y > 0 ? "up" : "down";
                             return std::to_string(c.param.size.x) + "x" + std::to_string(c.param.size.y) +
                                    "_" + way;
                         });

// Without a window, the camera looks as the scene poses it, whatever the screen: pointer pixels meet
// the pitch where they always did, so headless runs play as before.
TEST(PitchView, AHeadlessRunLooksThroughTheScenesCamera) {
    test::ShippedGame game({{"tutNum", 5}});
    game.world.set_screen_size({1920, 1080});
    game.frames(2);
    const engine::Camera& camera = *engine::Camera::main(game.world);
    EXPECT_EQ(camera.view(), nullptr);
    EXPECT_EQ(camera.eye(), camera.transform().position());
}

// While the win camera glides to the player's character the view goes with it, and it comes back to
// the fitted view when the camera has glided home.
TEST(PitchView, TheWinGlideTakesTheViewToTheCharacterAndBack) {
    test::ShippedGame game({{"tutNum", 5}});
    game.world.set_fitted_views(true);
    game.world.set_screen_size({1920, 1080});
    game.frames(2);
    engine::Camera& camera = *engine::Camera::main(game.world);
    const glm::vec3 fitted = camera.eye();
    CameraControl& control = *camera.game_object().get_component<CameraControl>();
    control.win = true;
    control.stop = false;
    game.frames(600);
    const glm::vec3 anchor = game.gm().player->cameraPos->transform().position();
    EXPECT_LT(glm::distance(camera.eye(), anchor), 0.01f);
    control.win = false;
    game.frames(600);
    EXPECT_TRUE(control.stop);
    EXPECT_LT(glm::distance(camera.eye(), fitted), 0.01f);
}

} // namespace
