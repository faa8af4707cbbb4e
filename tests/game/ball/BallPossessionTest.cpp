// Who has the ball: the set-up at the kick-off holder, the catch tests of both sides, holding and aiming,
// the opponent's catch in flight, and the falling approach of a new regular match.

#include "game/support/BallPitch.hpp"

#include <gtest/gtest.h>
#include <vector>

using test::BallPitch;
using test::PitchOptions;

namespace {

// Whether the ball faces `point` (within a small angle), seen from where it is.
bool faces(const BallPitch& pitch, glm::vec3 point) {
    const glm::vec3 toward = glm::normalize(point - pitch.position());
    return glm::dot(toward, pitch.ball->transform().forward()) > 0.9999f;
}

// Records whether the arrow is shown right after the ball's physics step.
class ArrowAfterStep : public engine::Component {
public:
    static constexpr std::string_view type_name = "ArrowAfterStep";
    static constexpr int execution_order = 100; // after the ball

    explicit ArrowAfterStep(const engine::GameObject& arrow) : m_arrow(arrow) {}
    std::vector<bool> shown;

protected:
    void fixed_update() override { shown.push_back(m_arrow.active_self()); }

private:
    const engine::GameObject& m_arrow;
};

} // namespace

TEST(BallSetUp, PutsTheBallInFrontOfItsHolder) {
    struct Case {
        const char* what;
        PitchOptions options;
        glm::vec3 expected;
        bool inPlayer, inEnemy;
    };
    const Case cases[] = {
        {"tutorial", {.tutorial = true, .playerAt = {2, 0, -9}}, {2, 0, -8}, true, false},
        {"player kicks off", {.playerAt = {-1, 0, -10}}, {-1, 0, -9}, true, false},
        {"opponent kicks off",
         {.playerWonLast = true, .enemyAt = {3, 1, 9}, .ballAt = {0, 2, 0}},
         {3, 0, 8},
         false,
         true},
    };
    for (const Case& c : cases) {
        BallPitch pitch(c.options);
        EXPECT_NEAR(glm::distance(pitch.position(), c.expected), 0.0f, 1e-5f) << c.what;
        EXPECT_EQ(pitch.ball->inPlayer, c.inPlayer) << c.what;
        EXPECT_EQ(pitch.ball->inEnemy, c.inEnemy) << c.what;
        EXPECT_EQ(pitch.ball->startSpeed, 10.0f) << c.what;
        EXPECT_NEAR(pitch.ball->goalspeed, 10.0f / 1.5f, 1e-6f) << c.what;
    }
}

TEST(BallPossession, TheOpponentCatchesWithinReachInsideItsZone) {
    struct Case {
        const char* what;
        float z; // of the opponent and the ball, which lies 1.4 (or `offset`) beside it
        float offset;
        bool fireBall, enemyOut;
        bool caught;
    };
    const Case cases[] = {
        {"z 0.9", 0.9f, 1.4f, false, false, false},      {"z 1.1", 1.1f, 1.4f, false, false, true},
        {"z 5.9", 5.9f, 1.4f, false, false, true},       {"z 6.0", 6.0f, 1.4f, false, false, false},
        {"1.5 away", 3.0f, 1.5f, false, false, false},   {"fireball", 3.0f, 0.5f, true, false, false},
        {"knocked out", 3.0f, 0.5f, false, true, false},
    };
    for (const Case& c : cases) {
        BallPitch pitch({.enemyAt = {0, 0, c.z}});
        pitch.fly({c.offset, 0, c.z}, 0.0f);
        pitch.ball->speed = 0.0f; // stays where it is through this step
        pitch.ball->fireBall = c.fireBall;
        pitch.ball->enemyOut = c.enemyOut;
        pitch.steps(1);
        EXPECT_EQ(pitch.ball->inEnemy, c.caught) << c.what;
        EXPECT_FALSE(pitch.ball->inPlayer) << c.what;
    }
}

TEST(BallPossession, ThePlayerCatchesByNearnessInItsHalfUnlessTheFingerIsDown) {
    struct Case {
        const char* what;
        glm::vec3 playerAt, ballAt;
        bool playerOut;
        bool caught;
    };
    const Case cases[] = {
        {"exactly 2", {0, 0, -8}, {2.0f, 0, -8}, false, false},
        {"1.99", {0, 0, -8}, {1.99f, 0, -8}, false, true},
        {"z -2.1", {0, 0, -4}, {0, 0, -2.1f}, false, true},
        {"z -1.9", {0, 0, -3.8f}, {0, 0, -1.9f}, false, false},
        {"finger down", {0, 0, -8}, {1.0f, 0, -8}, true, false},
    };
    for (const Case& c : cases) {
        BallPitch pitch({.playerAt = c.playerAt});
        pitch.fly(c.ballAt, 90.0f);
        pitch.ball->speed = 0.0f;
        pitch.ball->playerOut = c.playerOut;
        pitch.player->rb->set_kinematic(false);
        pitch.steps(1);
        EXPECT_EQ(pitch.ball->inPlayer, c.caught) << c.what;
        // The character's body turns kinematic in the frame of the catch.
        EXPECT_EQ(pitch.player->rb->is_kinematic(), c.caught) << c.what;
    }
}

TEST(BallPossession, AHeldBallStaysStillInTheHoldersColoursAndAimsAwayWithoutADrag) {
    BallPitch pitch({.playerAt = {3, 0, -8}});
    engine::SpriteRenderer& ring = pitch.world.create_object("Ring").add_component<engine::SpriteRenderer>();
    pitch.ball->sprites = {&ring};
    pitch.play();
    pitch.steps(3);
    ASSERT_TRUE(pitch.ball->inPlayer);
    EXPECT_EQ(pitch.ball->speed, 0.0f);
    EXPECT_TRUE(pitch.ball->rb->is_kinematic());
    EXPECT_EQ(pitch.ball->playerTargetPorision, glm::vec3(-3, 0, 8)); // mirrored through the centre
    EXPECT_TRUE(faces(pitch, {-3, 0, 8}));
    EXPECT_FALSE(pitch.arrow->active_self()); // shown only while dragging
    EXPECT_FALSE(pitch.trail->enabled());
    EXPECT_EQ(pitch.trail->materials[0].color, test::player_color);
    EXPECT_EQ(pitch.glow->color, test::player_color);
    EXPECT_EQ(ring.color, test::player_color);
    EXPECT_TRUE(pitch.ball->hitPlayer);
    EXPECT_NEAR(glm::distance(pitch.position(), glm::vec3(3, 0, -7)), 0.0f, 1e-5f);
}

TEST(BallPossession, WhileDraggingTheHeldBallPointsAtTheAimMarker) {
    BallPitch pitch({.playerAt = {3, 0, -8}});
    pitch.play();
    pitch.gm->press = true;
    pitch.player->point->transform().set_position({-2, 0.7f, 5}); // on the ground for aiming
    pitch.steps(1);
    EXPECT_EQ(pitch.ball->playerTargetPorision, glm::vec3(-2, 0, 5));
    EXPECT_TRUE(faces(pitch, {-2, 0, 5}));
    EXPECT_TRUE(pitch.arrow->active_self());

    // The throw: the ball leaves along the aim at flight speed, rising.
    pitch.gm->press = false;
    pitch.ball->inPlayer = false;
    pitch.ball->hitBall = true;
    pitch.ball->playerOut = true;
    const glm::vec3 from = pitch.position();
    pitch.steps(2);
    EXPECT_EQ(pitch.ball->speed, 10.0f);
    const glm::vec3 travelled = pitch.position() - from;
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(travelled.x, 0, travelled.z)),
                       glm::normalize(glm::vec3(-2, 0, 5) - from)),
              0.9999f);
    EXPECT_GT(pitch.position().y, 0.5f);
    EXPECT_FALSE(pitch.arrow->active_self()); // hidden by the flight's look-ahead
}

TEST(BallPossession, ABallWithoutAFlightSpeedNeverTurnsWhenHeld) {
    BallPitch pitch({.playerAt = {3, 0, -8}, .speed = 0.0f});
    pitch.ball->transform().set_rotation(engine::heading_rotation(30.0f));
    pitch.play();
    pitch.steps(3);
    ASSERT_TRUE(pitch.ball->inPlayer);
    EXPECT_NEAR(pitch.heading(), 30.0f, 1e-3f);
}

TEST(BallPossession, TheOpponentsCatchInFlightFliesOnUntilOutOfReachThenTurnsItsBack) {
    BallPitch pitch({.enemyAt = {0, 0, 3}});
    auto& watch = pitch.ball->game_object().add_component<ArrowAfterStep>(*pitch.arrow);
    pitch.fly({-3, 0, 3}, 90.0f); // across the opponent's front at z 3
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->inEnemy; }, 20));
    EXPECT_NEAR(pitch.position().x, -1.4f, 0.2f);
    EXPECT_TRUE(pitch.arrow->active_self()); // the after-update shows it...

    watch.shown.clear();
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->speed == 0.0f; }, 30));
    // ...and every step of the flight hid it again.
    EXPECT_FALSE(watch.shown.empty());
    for (bool shown : watch.shown)
        EXPECT_FALSE(shown);
    EXPECT_GT(pitch.ball->enemyDist, 2.0f);
    EXPECT_LT(pitch.ball->enemyDist, 2.3f);
    EXPECT_NEAR(pitch.heading(), 90.0f, 1e-3f); // straight away from the opponent
    EXPECT_EQ(pitch.ball->targetPostition, glm::vec3(0, 0, 3));

    const glm::vec3 stopped = pitch.position();
    watch.shown.clear();
    pitch.steps(5);
    EXPECT_EQ(pitch.position(), stopped);
    for (bool shown : watch.shown)
        EXPECT_TRUE(shown); // stopped: the arrow stays shown
}

TEST(BallPossession, TheOpponentsCatchBeyondZ4StopsAtOnce) {
    BallPitch pitch({.enemyAt = {0, 0, 5}});
    pitch.fly({-3, 0, 5}, 90.0f);
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->inEnemy; }, 20));
    EXPECT_EQ(pitch.ball->speed, 0.0f);
    const glm::vec3 caught = pitch.position();
    pitch.steps(3);
    EXPECT_EQ(pitch.position(), caught);
    EXPECT_TRUE(faces(pitch, 2.0f * caught - glm::vec3(0, 0, 5)));
    EXPECT_EQ(pitch.trail->materials[0].color, test::enemy_color);
}

TEST(BallPossession, ABallCaughtAtFlightHeightAndLetGoAtOnceFliesLevelAtFlightSpeed) {
    struct Case {
        const char* holder;
        glm::vec3 playerAt, enemyAt; // characters stand with their origin 1 above the ground
        glm::vec3 from;
        float heading;
    };
    const Case cases[] = {
        {"the opponent, which turns it away from its ground point",
         {0, 1, -12},
         {0, 1, 5},
         {-3, 1.5f, 5},
         90},
        {"the player, which aims it through the centre", {2, 1, -8}, {0, 1, 12}, {2, 1.5f, -5}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        BallPitch pitch({.playerAt = c.playerAt, .enemyAt = c.enemyAt});
        pitch.fly(c.from, c.heading);
        pitch.ball->hitBall = true; // thrown: flies at height 1.5
        ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->inEnemy || pitch.ball->inPlayer; }, 40));
        ASSERT_NEAR(pitch.position().y, 1.5f, 1e-4f);
        // Let go before the next physics step, as a shot or a forced throw may.
        pitch.ball->inEnemy = pitch.ball->inPlayer = false;
        pitch.ball->enemyOut = pitch.ball->playerOut = true; // nobody catches it again
        pitch.ball->hitBall = true;
        pitch.steps(1); // leaves at the speed the holder gave it, 0; the after-update restores it
        const float step = pitch.ball->startSpeed * static_cast<float>(BallPitch::step_seconds);
        for (int i = 0; i < 20; ++i) {
            const glm::vec3 before = pitch.position();
            pitch.steps(1);
            const glm::vec3 moved = pitch.position() - before;
            EXPECT_NEAR(pitch.ball->transform().forward().y, 0.0f, 1e-6f) << "step " << i;
            EXPECT_NEAR(pitch.position().y, 1.5f, 1e-4f) << "step " << i;
            EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), step, 1e-4f) << "step " << i;
        }
    }
}

// The opponent catches only for 1 < z < 6, however long the ball has flown: a closed loop at z 8 to 12
// straight through the opponent at z 10 passes it by, pass after pass, until the long flight's random
// headings take the ball off the line.
TEST(BallPossession, ABallLoopingBehindTheOpponentIsNeverCaughtThere) {
    BallPitch pitch({.enemyAt = {0, 1, 10}});
    pitch.wall_across(7.5f);
    pitch.wall_across(12.5f);
    pitch.fly({0, 1.5f, 9}, 0.0f);
    pitch.ball->hitBall = true;
    int steps_near = 0;
    while (pitch.ball->flightTime < 19.9f) {
        pitch.steps(1);
        ASSERT_FALSE(pitch.ball->inEnemy)
            << "caught at z " << pitch.position().z << " after " << pitch.ball->flightTime << " s";
        steps_near += pitch.ball->enemyDist < 1.5f; // within its catch distance
    }
    EXPECT_GT(steps_near, 100) << "the loop runs through the opponent";
}

TEST(BallPossession, ACatchClearsTheGoalSlowDown) {
    BallPitch pitch({.playerAt = {0, 0, -8}});
    pitch.fly({0, 0, -4}, 180.0f);
    pitch.ball->goalS = true;
    pitch.steps(1);
    EXPECT_NEAR(pitch.ball->speed, pitch.ball->goalspeed, 1e-6f);
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->inPlayer; }, 50));
    EXPECT_FALSE(pitch.ball->goalS);

    pitch.ball->inPlayer = false;
    pitch.ball->hitBall = true;
    pitch.ball->playerOut = true;
    pitch.steps(1);
    EXPECT_EQ(pitch.ball->speed, pitch.ball->startSpeed);
}

TEST(BallFallingApproach, MakesForTheOpponentAndStopsWithinOneOfIt) {
    BallPitch pitch({.manager = false, .enemyAt = {3, 0, 10}, .ballAt = {0, 0, -4}});
    ASSERT_TRUE(pitch.ball->falling);
    ASSERT_TRUE(pitch.ball->winPlayer);
    pitch.ball->enemyOut = true; // nobody catches: the approach stops the ball by itself
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->speed == 0.0f; }, 200));
    EXPECT_LT(pitch.ball->enemyDist, 1.0f);
    EXPECT_EQ(pitch.ball->targetPostition, glm::vec3(3, 0, 10));
    EXPECT_TRUE(pitch.ball->falling);
    const glm::vec3 stopped = pitch.position();
    pitch.steps(5);
    EXPECT_EQ(pitch.position(), stopped);
}

TEST(BallFallingApproach, EndsForGoodAtTheFirstCatch) {
    BallPitch pitch({.manager = false, .enemyAt = {3, 0, 4}, .ballAt = {0, 0, -4}});
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->inEnemy; }, 200));
    EXPECT_FALSE(pitch.ball->falling);

    // The opponent lets go; the free ball no longer makes for it.
    pitch.ball->inEnemy = false;
    pitch.ball->hitBall = true;
    pitch.ball->enemyOut = true;
    pitch.ball->transform().set_rotation(engine::heading_rotation(180.0f));
    pitch.steps(10);
    EXPECT_FALSE(pitch.ball->falling);
    EXPECT_NEAR(std::abs(pitch.heading()), 180.0f, 1e-3f);
    EXPECT_EQ(pitch.ball->speed, pitch.ball->startSpeed);
}
