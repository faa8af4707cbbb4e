// The aim marker clear of the thumb: a finger's press on the character itself keeps the marker ahead of
// it, at least the clearance away on screen along the line from the ball through the finger's aim, and
// the ball leaves along the line from the ball to the marker. A press elsewhere, and a mouse's press
// anywhere (its pointer hides nothing, and scripts and the bot press as a mouse), keep the marker at the
// aim point.

#include "game/ball/Ball.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/support/ScreenFinger.hpp"
#include "game/support/ShippedGame.hpp"

#include <cmath>
#include <gtest/gtest.h>

using test::ray_hit_of;
using test::ShippedGame;
using Finger = test::ScreenFinger;

namespace {

// Reference pixels; the test screen is the reference screen, one pixel each.
constexpr float clearance = 120.0f;

float heading_of(glm::vec2 direction) {
    return glm::degrees(std::atan2(direction.x, direction.y));
}

struct Drag {
    const char* what;
    glm::vec3 press; // from the character's position: on its figure, or on the floor beside it
    glm::vec3 to;    // the finger's ground point at the release, from the character's position
    engine::Pointer::Device device;
    bool pushed; // the marker keeps clear of the thumb
};

struct Held {
    glm::vec2 ball{0.0f};
    glm::vec2 aim{0.0f};    // where the finger's aim lies: its ground point less the press offset
    glm::vec2 marker{0.0f}; // where the marker lies
    float onScreen = 0.0f;  // pixels from the character's feet to the marker
    float flown = 0.0f;     // the ball's heading just after the release
    bool thrown = false;
};

Held drag_and_throw(const Drag& drag) {
    ShippedGame game({{"tutNum", 5}, {"lvlCount", 0}});
    Finger finger(drag.device);
    auto& pointer = game.world.system<engine::Pointer>();
    pointer.set_source(&finger);
    game.kick_off();
    Held held;
    Ball* ball = game.gm().ball;
    PlayerController* player = game.gm().player;
    if (!ball || !player || !player->point || !ball->inPlayer) {
        pointer.set_source(nullptr);
        return held;
    }
    const glm::vec3 at = player->transform().position();
    const glm::vec3 feet{at.x, 0.0f, at.z};
    finger.next(Finger::Act::Down, feet + drag.press);
    game.frames(1);
    const glm::vec3 press_offset = player->posClick;
    for (int i = 1; i <= 4; ++i) {
        finger.next(Finger::Act::Move, feet + drag.to * (static_cast<float>(i) / 4.0f));
        game.frames(1);
    }
    game.frames(2);

    const glm::vec3 aim = ray_hit_of(game.world, feet + drag.to) - press_offset;
    const glm::vec3 marker = player->point->transform().position();
    const glm::vec3 ball_at = ball->transform().position();
    const engine::Camera& camera = *engine::Camera::main(game.world);
    const glm::vec3 stands_at = player->transform().position();
    const glm::vec3 feet_pixel = camera.world_to_screen({stands_at.x, 0.0f, stands_at.z});
    const glm::vec3 marker_pixel = camera.world_to_screen({marker.x, 0.0f, marker.z});
    held.ball = {ball_at.x, ball_at.z};
    held.aim = {aim.x, aim.z};
    held.marker = {marker.x, marker.z};
    held.onScreen = glm::distance(glm::vec2(feet_pixel), glm::vec2(marker_pixel));

    finger.next(Finger::Act::Up, feet + drag.to);
    game.frames(1);
    held.thrown = !ball->inPlayer && ball->hitBall;
    game.frames(2); // on its way, short of any rebound
    const glm::vec3 forward = ball->transform().forward();
    held.flown = heading_of({forward.x, forward.z});
    pointer.set_source(nullptr);
    return held;
}

class AimMarker : public testing::TestWithParam<Drag> {};

TEST_P(AimMarker, StaysOnTheBallsLineAndClearOfAThumbOnTheCharacter) {
    const Drag& drag = GetParam();
    const Held held = drag_and_throw(drag);
    ASSERT_TRUE(held.thrown) << "the character holds the ball at kick-off and throws it";

    // On the line from the ball through the aim, never short of the aim point.
    const glm::vec2 line = glm::normalize(held.aim - held.ball);
    const glm::vec2 beyond = held.marker - held.aim;
    EXPECT_NEAR(line.x * beyond.y - line.y * beyond.x, 0.0f, 0.05f);
    EXPECT_GT(glm::dot(line, beyond), -0.05f);
    if (drag.device == engine::Pointer::Device::Mouse) {
        EXPECT_LT(held.onScreen, clearance - 20.0f) << "a drag a finger would have moved clear";
    }
    if (drag.pushed) {
        EXPECT_GE(held.onScreen, clearance - 0.5f) << "pixels from the feet to the marker";
    } else {
        EXPECT_LT(glm::distance(held.marker, held.aim), 0.05f) << "the marker stays at the aim point";
    }
    const float aimed = heading_of(held.marker - held.ball);
    EXPECT_LT(std::abs(std::remainder(held.flown - aimed, 360.0f)), 1.0f)
        << "flies at " << held.flown << " degrees, the marker lies at " << aimed;
}

constexpr auto finger = engine::Pointer::Device::Finger;
constexpr auto mouse = engine::Pointer::Device::Mouse;

// The figure's chest is about 1.2 up; the character stands one behind the ball at kick-off. The mouse's
// short drags leave the marker well inside the clearance (checked below), where a finger's would move it.
INSTANTIATE_TEST_SUITE_P(
    Drags, AimMarker,
    testing::Values(Drag{"ShortUpThePitch", {0, 1.2f, 0}, {0.2f, 0, 1.6f}, finger, true},
                    Drag{"ShortToTheRight", {0, 1.2f, 0}, {1.6f, 0, 0.6f}, finger, true},
                    Drag{"ShortToTheLeft", {0, 1.2f, 0}, {-1.5f, 0, 0.8f}, finger, true},
                    Drag{"OnTheFeetShortAndSteep", {0, 0, 0}, {0.4f, 0, 1.5f}, finger, true},
                    Drag{"LongUpThePitch", {0, 1.2f, 0}, {3.0f, 0, 9.0f}, finger, true},
                    Drag{"BesideTheCharacter", {3.0f, 0, -1.0f}, {4.2f, 0, 0.0f}, finger, false},
                    Drag{"MouseShortUpThePitch", {0, 1.2f, 0}, {0.2f, 0, 1.6f}, mouse, false},
                    Drag{"MouseJustAheadOfTheFeet", {0, 0, 0.8f}, {0.4f, 0, 2.4f}, mouse, false}),
    [](const testing::TestParamInfo<Drag>& param) { return std::string(param.param.what); });

} // namespace
