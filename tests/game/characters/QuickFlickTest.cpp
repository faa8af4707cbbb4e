// Aiming on the shipped templates, with a finger on the screen as a player holds it: a press by the
// character holding the ball at kick-off, a drag of a few frames or a long steady one, and a release.
// Whatever the drag's length, the ball leaves along the line from the ball to the aim point.

#include "game/support/ScreenFinger.hpp"
#include "game/support/ShippedGame.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using test::ray_hit_of;
using test::ShippedGame;
using Finger = test::ScreenFinger;

namespace {

float heading_of(glm::vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float angle_between(float a, float b) {
    return std::abs(std::remainder(a - b, 360.0f));
}

struct Flick {
    int dragFrames; // frames the finger takes to its end point; the first only arms the drag
    int restFrames; // frames it then rests there before the release
};

struct Thrown {
    float aimed; // heading from the ball to the aim point at the last frame it was held
    float flown; // heading the ball flies at just after the release
    bool thrown;
    float markerOffLine; // ground distance from the aim marker to the line from the ball through the aim
    float markerShort;   // how far short of the aim point the marker lies along that line
};

// Kicks off `prefs`' level, where the player's character holds the ball, and throws it with `flick`
// toward `offset` (ground units from the character).
std::optional<Thrown> throw_once(const std::map<std::string, int>& prefs, Flick flick, glm::vec3 offset) {
    ShippedGame game(prefs);
    Finger finger;
    auto& pointer = game.world.system<engine::Pointer>();
    pointer.set_source(&finger);
    game.kick_off();
    Ball* ball = game.gm().ball;
    PlayerController* player = game.gm().player;
    if (!ball || !player || !player->point || !ball->inPlayer || game.gm().stopGame) {
        pointer.set_source(nullptr);
        return std::nullopt;
    }

    const glm::vec3 at = player->transform().position();
    const glm::vec3 from{at.x, 0.0f, at.z};
    const glm::vec3 to = from + offset;
    finger.next(Finger::Act::Down, from);
    game.frames(1);
    // The aim point is where the finger's ray meets the level, less the offset of the press from the
    // character: the press below the character puts it at the finger's point, unless the ray meets a
    // raised collider or a trigger volume first.
    const glm::vec3 press_offset = ray_hit_of(game.world, from) - at;
    for (int i = 1; i <= flick.dragFrames; ++i) {
        finger.next(Finger::Act::Move, from + offset * (static_cast<float>(i) / flick.dragFrames));
        game.frames(1);
    }
    for (int i = 0; i < flick.restFrames; ++i) {
        finger.next(Finger::Act::Move, to);
        game.frames(1);
    }
    // The marker sits on the line from the ball through the aim point, wherever the character has turned
    // or walked meanwhile: at the aim point, or beyond it where the press on the character would leave it
    // under the thumb.
    const glm::vec3 aim = ray_hit_of(game.world, to) - press_offset;
    const glm::vec3 marker = player->point->transform().position();
    const glm::vec3 ball_at = ball->transform().position();
    const glm::vec2 line = glm::normalize(glm::vec2(aim.x - ball_at.x, aim.z - ball_at.z));
    const glm::vec2 to_marker{marker.x - aim.x, marker.z - aim.z};
    Thrown result{heading_of(glm::vec3(aim.x - ball_at.x, 0, aim.z - ball_at.z)), 0.0f, ball->inPlayer,
                  std::abs(line.x * to_marker.y - line.y * to_marker.x), -glm::dot(line, to_marker)};

    finger.next(Finger::Act::Up, to);
    game.frames(1);
    result.thrown = result.thrown && !ball->inPlayer && ball->hitBall;
    game.frames(2); // on its way, short of any rebound
    result.flown = heading_of(ball->transform().forward());
    pointer.set_source(nullptr);
    return result;
}

} // namespace

TEST(QuickFlick, EveryDragLengthThrowsAlongTheLineFromTheBallToTheAimPointOnEveryTemplate) {
    test::GameAssets assets;
    std::vector<std::map<std::string, int>> levels{{{"tutNum", 0}}};
    const auto files = assets.files("levels");
    for (int i = 0; i < static_cast<int>(files.size()); ++i)
        levels.push_back({{"tutNum", 5}, {"lvlCount", i}});

    const Flick flicks[] = {{2, 0}, {3, 0}, {8, 0}, {30, 20}};
    // Up the pitch to the right and to the left; the character stands 1 behind the ball.
    const glm::vec3 offsets[] = {{4.0f, 0.0f, 4.0f}, {-3.0f, 0.0f, 6.0f}};
    for (std::size_t level = 0; level < levels.size(); ++level) {
        for (const Flick& flick : flicks) {
            const glm::vec3 offset = offsets[(level + flick.dragFrames) % 2];
            SCOPED_TRACE((level == 0 ? std::string("the tutorial") : files[level - 1]) + ", a drag of " +
                         std::to_string(flick.dragFrames) + " frames and " +
                         std::to_string(flick.restFrames) + " at rest");
            const auto thrown = throw_once(levels[level], flick, offset);
            ASSERT_TRUE(thrown) << "the character does not hold the ball at kick-off";
            ASSERT_TRUE(thrown->thrown);
            EXPECT_LT(thrown->markerOffLine, 0.05f);
            EXPECT_LT(thrown->markerShort, 0.05f);
            EXPECT_LT(angle_between(thrown->flown, thrown->aimed), 1.0f)
                << "flies at " << thrown->flown << " degrees, aimed at " << thrown->aimed;
        }
    }
}
