// The ball in flight: its advance and height, the bounds of the pitch, the look-ahead rebound with its
// sideways corrections and goal headings, ghost passes, bombs, side colours and the fireball countdown.

#include "game/support/BallPitch.hpp"
#include "platform/core/Prefab.hpp"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using test::BallPitch;

namespace {

// Walls one unit thick whose faces stand at x = +-4.5, so a ball at x = +-4 heading into one meets it in
// the look-ahead of its next step.
struct Corridor : BallPitch {
    Corridor() {
        east = &wall_along(5.0f);
        west = &wall_along(-5.0f);
    }
    // One physics step into the east (x > 0) or west wall with the given heading; the heading it leaves at.
    float bounce(bool eastWall, float heading) {
        fly({eastWall ? 4.0f : -4.0f, 0.0f, 0.0f}, heading);
        steps(1);
        return this->heading();
    }
    engine::GameObject* east = nullptr;
    engine::GameObject* west = nullptr;
};

// The hit effect a level's ball copies at each rebound off a block.
class HitEffect final : public engine::Prefab {
public:
    engine::GameObject& build(engine::World& world, engine::GameObject* parent) const override {
        return world.create_object("HitVFX", parent);
    }
};

int count_named(const engine::World& world, std::string_view name) {
    int n = 0;
    for (const engine::GameObject* object : world.all_objects())
        n += object->alive() && object->name() == name;
    return n;
}

} // namespace

TEST(BallMotion, AdvancesAlongItsFacingAndRisesAfterAThrow) {
    BallPitch pitch;
    pitch.fly({0, 0, -4}, 90.0f);
    pitch.ball->hitBall = true;
    pitch.steps(1);
    // 10 units a second for one 0.02 s step; height lerps toward 1.5 by 20 x 0.02.
    EXPECT_NEAR(pitch.position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(pitch.position().y, 0.6f, 1e-5f);
    pitch.steps(1);
    EXPECT_NEAR(pitch.position().x, 0.4f, 1e-5f);
    EXPECT_NEAR(pitch.position().y, 0.96f, 1e-5f);

    pitch.ball->hitBall = false; // not thrown: on the ground at once
    pitch.steps(1);
    EXPECT_EQ(pitch.position().y, 0.0f);
}

TEST(BallMotion, IsPutBackInsideThePitchWithItsFacingKept) {
    struct Case {
        glm::vec3 at;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{9.0f, 0, 0}, {9.0f, 0, 0}},         {{9.01f, 0, 0}, {7.5f, 0, 0}},
        {{-9.0f, 0, 0}, {-9.0f, 0, 0}},       {{-9.01f, 0, 0}, {-7.5f, 0, 0}},
        {{0, 0, 20.0f}, {0, 0, 20.0f}},       {{0, 0, 20.01f}, {0, 0, 15.0f}},
        {{0, 0, -20.0f}, {0, 0, -20.0f}},     {{0, 0, -20.01f}, {0, 0, -15.0f}},
        {{9.5f, 0, 21.0f}, {7.5f, 0, 15.0f}}, // each bound on what the one before left
    };
    for (const Case& c : cases) {
        BallPitch pitch;
        pitch.fly(c.at, 30.0f);
        pitch.ball->speed = 0.0f; // no advance in this step: the bounds alone move it
        pitch.steps(1);
        EXPECT_NEAR(pitch.position().x, c.expected.x, 1e-5f) << c.at.x << ", " << c.at.z;
        EXPECT_NEAR(pitch.position().z, c.expected.z, 1e-5f) << c.at.x << ", " << c.at.z;
        EXPECT_NEAR(pitch.heading(), 30.0f, 1e-3f);
    }
}

// A ball looks ahead whenever it moves, whatever its speed: the opponent's catch of a ball flying at goal
// speed lets it fly on (and ends goalS), and without a look-ahead it flew through the nearest wall.
TEST(BallMotion, LooksAheadWhileItMovesOrAfterAGoal) {
    struct Case {
        const char* what;
        float speed; // share of the flight speed
        bool goalS;
        bool rebounds;
    };
    const Case cases[] = {
        {"held", 0.0f, false, false},
        {"caught at goal speed, flying on", 1.0f / 1.5f, false, true},
        {"after a goal", 1.0f / 1.5f, true, true},
        {"stopped after a goal", 0.0f, true, true},
        {"in flight", 1.0f, false, true},
    };
    for (const Case& c : cases) {
        Corridor pitch;
        pitch.fly({4.2f, 0, 0}, 90.0f); // the east wall's face 0.3 ahead
        pitch.ball->speed = pitch.ball->startSpeed * c.speed;
        pitch.ball->goalS = c.goalS;
        pitch.arrow->set_active(true);
        pitch.steps(1);
        // Reflected off the wall's face to heading -90.
        EXPECT_EQ(std::abs(pitch.heading() + 90.0f) < 1e-3f, c.rebounds) << c.what;
        EXPECT_EQ(pitch.light_impacts(), c.rebounds ? 1 : 0) << c.what;
        // A ball that does not look ahead leaves the arrow alone.
        EXPECT_EQ(pitch.arrow->active_self(), !c.rebounds) << c.what;
    }
}

TEST(BallMotion, ReboundsByTheReflectedHeadingAndTurnsInPlace) {
    Corridor pitch;
    pitch.fly({4.0f, 0, 0}, 60.0f);
    pitch.steps(1);
    EXPECT_NEAR(pitch.heading(), -60.0f, 1e-3f);
    EXPECT_LT(pitch.position().x, 4.5f); // not moved back to the wall, not through it
    EXPECT_EQ(pitch.ball->rekoshtCont, 0);
    EXPECT_EQ(pitch.light_impacts(), 1);
    pitch.steps(1);
    EXPECT_LT(pitch.position().x, 4.2f); // the next advance carries it away
}

// A ball held closer to a wall than one step's travel (its body overlaps the wall's face) and thrown at
// it, straight or at a slant, rebounds off that face instead of flying on through the wall.
TEST(BallMotion, ABallThrownFromAgainstAWallReboundsOffIt) {
    for (const float aim : {90.0f, 40.0f, 139.0f}) {
        SCOPED_TRACE(aim);
        // The held ball faces the player's position mirrored through the origin: put the player so that
        // this points from the ball along `aim`.
        const glm::vec3 ball_at{4.38f, 0.0f, 0.0f}; // the east wall's face 0.12 ahead along x
        test::PitchOptions options;
        options.playerAt = -(ball_at + 10.0f * engine::heading_direction(aim));
        BallPitch pitch(options);
        pitch.wall_along(5.0f);
        pitch.play();
        pitch.ball->transform().set_position(ball_at);
        pitch.ball->inPlayer = true;
        pitch.steps(1);
        ASSERT_NEAR(pitch.heading(), aim, 1e-3f);
        pitch.ball->inPlayer = false; // thrown
        pitch.ball->hitBall = true;
        for (int step = 0; step < 20; ++step) {
            pitch.steps(1);
            ASSERT_LT(pitch.position().x, 4.5f) << "step " << step;
        }
        EXPECT_LT(std::sin(glm::radians(pitch.heading())), 0.0f); // leaving the wall
    }
}

// Into a corner nearer than one step: the rebound off the first face leads into the second within the
// same step, and the ball leaves by both.
TEST(BallMotion, ABallInACornerNearerThanOneStepLeavesItByBothFaces) {
    BallPitch pitch;
    pitch.wall_along(5.0f);  // face at x = 4.5
    pitch.wall_across(4.0f); // face at z = 3.5
    pitch.fly({4.43f, 0, 3.41f}, 45.0f);
    for (int step = 0; step < 20; ++step) {
        pitch.steps(1);
        ASSERT_LT(pitch.position().x, 4.5f) << "step " << step;
        ASSERT_LT(pitch.position().z, 3.5f) << "step " << step;
    }
    EXPECT_NEAR(std::abs(pitch.heading()), 135.0f, 1e-3f);
}

TEST(BallMotion, TheThirdSidewaysReboundIsSentTowardTheOpponent) {
    Corridor pitch;
    // Into the west wall at heading -90: reflected to 90, in the first window.
    EXPECT_NEAR(pitch.bounce(false, -90.0f), 90.0f, 1e-3f);
    EXPECT_EQ(pitch.ball->rekoshtCont, 1);
    EXPECT_NEAR(pitch.bounce(false, -45.0f), 45.0f, 1e-3f); // outside both windows: the count stays
    EXPECT_EQ(pitch.ball->rekoshtCont, 1);
    EXPECT_NEAR(pitch.bounce(false, -90.0f), 90.0f, 1e-3f);
    EXPECT_EQ(pitch.ball->rekoshtCont, 2);
    EXPECT_NEAR(pitch.bounce(false, -90.0f), 55.0f, 1e-3f);
    EXPECT_EQ(pitch.ball->rekoshtCont, 0);
    EXPECT_TRUE(pitch.game_log().empty()); // the first window's correction is not logged
}

TEST(BallMotion, TheSecondWindowLogsTheHeadingItCorrects) {
    Corridor pitch;
    // Into the east wall at heading 89: reflected to -89.
    EXPECT_NEAR(pitch.bounce(true, 89.0f), -89.0f, 1e-3f);
    EXPECT_NEAR(pitch.bounce(true, 89.0f), -89.0f, 1e-3f);
    EXPECT_EQ(pitch.ball->rekoshtCont, 2);
    EXPECT_TRUE(pitch.game_log().empty());
    EXPECT_NEAR(pitch.bounce(true, 89.0f), -55.0f, 1e-3f);
    EXPECT_EQ(pitch.ball->rekoshtCont, 0);

    const auto lines = pitch.game_log();
    ASSERT_EQ(lines.size(), 1u);
    float logged = 0.0f;
    std::from_chars(lines[0].data(), lines[0].data() + lines[0].size(), logged);
    EXPECT_NEAR(logged, -89.0f, 1e-3f);
}

TEST(BallMotion, BothWindowsShareOneCounter) {
    Corridor pitch;
    EXPECT_NEAR(pitch.bounce(false, -90.0f), 90.0f, 1e-3f); // first window: 1
    EXPECT_NEAR(pitch.bounce(true, 89.0f), -89.0f, 1e-3f);  // second window: 2
    EXPECT_NEAR(pitch.bounce(false, -90.0f), 55.0f, 1e-3f);
}

TEST(BallMotion, AHeadingJustBelow270FallsInNeitherWindow) {
    Corridor pitch;
    // Into the east wall at heading 92: reflected toward -x with a slightly negative z, heading 268.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pitch.bounce(true, 92.0f), -92.0f, 1e-3f);
        EXPECT_EQ(pitch.ball->rekoshtCont, 0);
    }
}

TEST(BallMotion, HoldingResetsTheSidewaysCount) {
    Corridor pitch;
    pitch.bounce(false, -90.0f);
    pitch.bounce(false, -90.0f);
    ASSERT_EQ(pitch.ball->rekoshtCont, 2);
    pitch.ball->inEnemy = true;
    pitch.steps(1);
    EXPECT_EQ(pitch.ball->rekoshtCont, 0);
    pitch.ball->inEnemy = false;
    EXPECT_NEAR(pitch.bounce(false, -90.0f), 90.0f, 1e-3f);
}

TEST(BallMotion, TheFirstReboundAfterAGoalTakesAWholeHeadingFromMinus30To29) {
    BallPitch pitch;
    pitch.wall_across(-5.0f); // faces the opponent's half, like the back of the player's goal
    auto bounce = [&](float heading) {
        pitch.fly({0, 0, -4.0f}, heading);
        pitch.steps(1);
        return pitch.heading();
    };
    bool seen_low = false, seen_high = false;
    for (int i = 0; i < 200; ++i) {
        (i % 2 == 0 ? pitch.ball->playerG : pitch.ball->enemyG) = true;
        const float h = bounce(180.0f); // reflected to 0: the goal heading replaces it all the same
        EXPECT_GE(h, -30.0f - 1e-3f);
        EXPECT_LE(h, 29.0f + 1e-3f);
        EXPECT_NEAR(h, std::round(h), 1e-3f);
        EXPECT_FALSE(pitch.ball->playerG || pitch.ball->enemyG);
        seen_low |= std::round(h) <= -25.0f;
        seen_high |= std::round(h) >= 25.0f;
    }
    EXPECT_TRUE(seen_low && seen_high);
    // Without a goal flag the next rebound is a plain reflection.
    EXPECT_NEAR(bounce(150.0f), 30.0f, 1e-3f);
}

// At the back of the opponent's goal the goal heading leads into the wall just hit. It is taken all the
// same and the flag is gone; the look-ahead before the next advance meets the wall and turns the ball
// out, so it never passes the wall, and leaves toward the player's half.
TEST(BallMotion, AGoalHeadingIntoTheSurfaceJustHitIsTakenAndTheBallStillStaysOut) {
    bool straight_in = false;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(testing::Message() << "throw " << i);
        BallPitch pitch;
        pitch.wall_across(5.0f); // faces the player's half; its face at z 4.5
        pitch.ball->enemyG = true;
        pitch.fly({0, 0, 4.0f}, 0.0f);
        pitch.ball->goalS = true;
        pitch.ball->speed = pitch.ball->goalspeed;
        for (int step = 0; step < 10 && pitch.ball->enemyG; ++step)
            pitch.steps(1);
        ASSERT_FALSE(pitch.ball->enemyG) << "taken at the wall";
        straight_in |= std::abs(pitch.heading()) < 90.0f;
        for (int step = 0; step < 20; ++step) {
            pitch.steps(1);
            ASSERT_LT(pitch.position().z, 4.5f) << "through the wall at step " << step;
        }
        EXPECT_GT(std::abs(pitch.heading()), 90.0f) << "on its way out";
        EXPECT_LT(pitch.position().z, 4.0f);
    }
    EXPECT_TRUE(straight_in) << "some goal headings are left standing in the wall after the rebound";
}

// Only a rebound takes the goal heading: a ball held before its first rebound after the goal (the
// tutorial's, put back with the player) keeps the flag, and the first rebound of the next throw takes it.
TEST(BallMotion, AGoalHeadingWaitsThroughAHoldingForTheNextRebound) {
    for (const bool player_holds : {true, false}) {
        SCOPED_TRACE(player_holds ? "the player" : "the opponent");
        Corridor pitch;
        bool& flag = player_holds ? pitch.ball->playerG : pitch.ball->enemyG;
        flag = true;
        bool& holds = player_holds ? pitch.ball->inPlayer : pitch.ball->inEnemy;
        holds = true;
        pitch.steps(2);
        holds = false;
        ASSERT_TRUE(flag);
        const float h = pitch.bounce(true, 60.0f); // a plain reflection would leave at -60
        EXPECT_FALSE(flag);
        EXPECT_GE(h, -30.0f - 1e-3f);
        EXPECT_LE(h, 29.0f + 1e-3f);
        EXPECT_NEAR(h, std::round(h), 1e-3f);
    }
}

TEST(BallMotion, AGhostPassesBlocksAndHelpersButStillCountsTheRebound) {
    struct Case {
        const char* tag;
        bool turns;
    };
    for (const Case c : {Case{"Block", false}, Case{"Helper", false}, Case{"Wall", true}}) {
        BallPitch pitch;
        pitch.ball->hitVFX = engine::TemplateRef{"fx/hit.json", std::make_shared<HitEffect>()};
        pitch.block("Obstacle", c.tag, {0, 0, -5.0f}, {30, 3, 1}); // faces the opponent's half
        pitch.ball->ghost = true;
        pitch.ball->enemyG = true;
        pitch.fly({0, 0, -4.0f}, 180.0f);
        pitch.steps(1);
        EXPECT_EQ(std::abs(pitch.heading()) < 31.0f, c.turns) << c.tag; // the goal heading, or on through
        EXPECT_FALSE(pitch.ball->enemyG) << c.tag;                      // consumed all the same
        EXPECT_EQ(pitch.light_impacts(), c.turns ? 1 : 0) << c.tag;
        EXPECT_EQ(count_named(pitch.world, "HitVFX"), std::string_view(c.tag) == "Block" ? 1 : 0) << c.tag;
    }
}

TEST(BallMotion, AGhostStillCountsSidewaysReboundsOffBlocks) {
    BallPitch pitch;
    pitch.block("Obstacle", "Block", {-5.0f, 0, 0}, {1, 3, 60});
    pitch.ball->ghost = true;
    pitch.fly({-4.0f, 0, 0}, -90.0f); // reflected to 90, but the ghost keeps -90
    pitch.steps(1);
    EXPECT_EQ(pitch.ball->rekoshtCont, 1);
    EXPECT_NEAR(pitch.heading(), -90.0f, 1e-3f);
}

TEST(BallMotion, ABlockReboundCopiesTheHitEffectAtTheHitPointForOneSecond) {
    BallPitch pitch;
    pitch.ball->hitVFX = engine::TemplateRef{"fx/hit.json", std::make_shared<HitEffect>()};
    pitch.block("Obstacle", "Block", {0, 0, 0}, {2, 3, 1}); // faces at z = +-0.5
    pitch.fly({0, 0, -1.0f}, 0.0f);
    pitch.steps(1);
    ASSERT_EQ(count_named(pitch.world, "HitVFX"), 1);
    const engine::GameObject* effect = pitch.world.find("HitVFX");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->transform().position().z, -0.5f, 1e-4f);
    EXPECT_NEAR(effect->transform().position().x, 0.0f, 1e-4f);
    EXPECT_EQ(effect->transform().rotation(), glm::quat(1, 0, 0, 0));
    pitch.steps(45); // 0.9 s: still there
    EXPECT_EQ(count_named(pitch.world, "HitVFX"), 1);
    pitch.steps(10);
    EXPECT_EQ(count_named(pitch.world, "HitVFX"), 0);
}

TEST(BallMotion, ABombStopsTheLookAheadEvenWithAWallJustBehindIt) {
    BallPitch pitch;
    pitch.block("Bomb", "Bomba", {4.35f, 0, 0}, {0.1f, 1, 1}); // near face at 4.3
    pitch.wall_along(5.0f);                                    // face at 4.5, inside the same ray
    pitch.fly({4.0f, 0, 0}, 90.0f);
    pitch.steps(1);
    EXPECT_NEAR(pitch.heading(), 90.0f, 1e-3f);
    EXPECT_EQ(pitch.light_impacts(), 0);
}

TEST(BallMotion, HelpersColourTheTrailAndGlowByTheirSide) {
    struct Case {
        const char* name;
        const char* tag;
        engine::Color expected;
    };
    const engine::Color before{0.0f, 1.0f, 0.0f, 1.0f};
    const Case cases[] = {
        {"PlayerHelper", "Helper", test::player_color},
        {"EnemyHelper", "Helper", test::enemy_color},
        {"Wall", "Wall", before},
    };
    for (const Case& c : cases) {
        BallPitch pitch;
        pitch.block(c.name, c.tag, {-5.0f, 0, 0}, {1, 3, 60});
        pitch.fly({-4.0f, 0, 0}, -60.0f);
        pitch.trail->set_color(0, before);
        pitch.glow->color = before;
        pitch.steps(1);
        EXPECT_NEAR(pitch.heading(), 60.0f, 1e-3f) << c.name;
        EXPECT_EQ(pitch.trail->materials[0].color, c.expected) << c.name;
        EXPECT_EQ(pitch.glow->color, c.expected) << c.name;
    }
}

TEST(BallMotion, TheFireballRunsFiveSecondsWithItsEffectShownAndTrailHidden) {
    BallPitch pitch;
    pitch.fly({0, 0, -4}, 90.0f);
    pitch.steps(1); // in flight: trail and glow on
    ASSERT_TRUE(pitch.trail->enabled() && pitch.glow->enabled());
    pitch.ball->fireBall = true;

    int fire_steps = 0;
    while (pitch.ball->fireBall && fire_steps < 400) {
        pitch.ball->transform().set_position({0, 0, -4}); // keep it off the bounds and the characters
        pitch.steps(1);
        ++fire_steps;
        EXPECT_EQ(pitch.fireVFX->active_self(), pitch.ball->fireBall);
        if (pitch.ball->fireBall) {
            EXPECT_FALSE(pitch.glow->enabled());
            EXPECT_FALSE(pitch.trail->enabled());
        }
    }
    EXPECT_NEAR(fire_steps, 250, 1); // 5 s of 0.02 s steps
    EXPECT_EQ(pitch.ball->fireballTimer, 5.0f);

    // The next holding switches the trail off; the first step after it brings trail and glow back.
    pitch.ball->inEnemy = true;
    pitch.steps(1);
    pitch.ball->inEnemy = false;
    pitch.steps(1);
    EXPECT_TRUE(pitch.trail->enabled());
    EXPECT_TRUE(pitch.glow->enabled());
}

TEST(BallMotion, AFireballHidesTrailAndGlowInEveryFrameHeldOrFreeAndItsEndBringsThemBack) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by the opponent" : "in flight");
        BallPitch pitch({.enemyAt = {0, 0, 3}});
        pitch.fly({0, 0, -4}, 90.0f);
        pitch.steps(1);
        ASSERT_TRUE(pitch.trail->enabled() && pitch.glow->enabled());
        pitch.ball->inEnemy = held; // more than 2 from the opponent: it stops where it is
        pitch.steps(1);
        ASSERT_TRUE(pitch.glow->enabled());

        // Frames of 1/60 s, some of them without a physics step, as the game runs: what is drawn is
        // what each frame leaves.
        pitch.ball->fireBall = true;
        pitch.ball->fireballTimer = 0.5f;
        for (int frame = 0; pitch.ball->fireBall && frame < 60; ++frame) {
            pitch.ball->transform().set_position({0, 0, -4}); // off the bounds and the characters
            pitch.world.tick(1.0 / 60.0);
            EXPECT_FALSE(pitch.trail->enabled() && pitch.ball->fireBall) << "frame " << frame;
            EXPECT_FALSE(pitch.glow->enabled() && pitch.ball->fireBall) << "frame " << frame;
        }
        ASSERT_FALSE(pitch.ball->fireBall);
        EXPECT_TRUE(pitch.glow->enabled()) << "the glow is back when the fireball ends";

        pitch.ball->inEnemy = false;
        pitch.steps(2);
        EXPECT_TRUE(pitch.trail->enabled() && pitch.glow->enabled());
    }
}

TEST(BallMotion, TheFireballEffectFollowsTheFlagWhileTheMatchIsStopped) {
    BallPitch pitch; // before kick-off
    ASSERT_TRUE(pitch.gm->stopGame);
    pitch.ball->fireBall = true;
    pitch.steps(1);
    EXPECT_TRUE(pitch.fireVFX->active_self());
    EXPECT_EQ(pitch.ball->fireballTimer, 5.0f); // the countdown runs only in play
    pitch.ball->fireBall = false;
    pitch.steps(1);
    EXPECT_FALSE(pitch.fireVFX->active_self());
}

TEST(BallMotion, AFireballReboundOffAnOpponentHelperKnocksItOutAndEndsAtOnce) {
    BallPitch pitch;
    Helpers& helper = pitch.helper("EnemyHelper", {-5.0f, 0, 0});
    pitch.fly({-3.0f, 0, 0}, -90.0f);
    pitch.ball->fireBall = true;
    ASSERT_TRUE(pitch.steps_until([&] { return !pitch.ball->fireBall; }, 50));
    EXPECT_TRUE(helper.fireBallMode);
    EXPECT_FALSE(helper.rb->is_kinematic());    // thrown
    EXPECT_FALSE(helper.coll->enabled());       // out of the game
    EXPECT_LT(pitch.ball->fireballTimer, 5.0f); // keeps what it had left
    EXPECT_GT(pitch.ball->fireballTimer, 4.5f);
    EXPECT_EQ(pitch.trail->materials[0].color, test::enemy_color);
    EXPECT_FALSE(pitch.fireVFX->active_self());
}

TEST(BallMotion, AStoppedMatchHandsTheBallToThePhysicsWorld) {
    BallPitch pitch;
    pitch.fly({0, 0, -4}, 90.0f);
    pitch.steps(1);
    ASSERT_GT(pitch.position().x, 0.0f);
    pitch.gm->stopGame = true;
    pitch.arrow->set_active(true);
    const glm::vec3 before = pitch.position();
    pitch.steps(5);
    EXPECT_FALSE(pitch.ball->rb->is_kinematic());
    EXPECT_FALSE(pitch.arrow->active_self());
    EXPECT_NEAR(glm::distance(pitch.position(), before), 0.0f, 1e-5f); // no gravity on this ball
}

// The player stands over the ball it holds, beside a wall, when the match stops: the ball, handed to the
// physics world, is squeezed out of the character's body, and never down through the pitch.
TEST(BallMotion, AStoppedBallSqueezedByItsHolderStaysAboveThePitch) {
    BallPitch pitch;
    engine::GameObject& ground = pitch.world.create_object("Pitch");
    ground.transform().set_position({0.0f, -0.5f, 0.0f});
    ground.add_component<engine::BoxCollider>().set_size({16.0f, 1.0f, 40.0f});
    pitch.block("Wall", "Wall", {-8.25f, 1.25f, 0.0f}, {0.5f, 2.5f, 40.0f}); // face at x = -8
    engine::GameObject& holder = pitch.world.create_object("Holder");
    holder.set_layer(test::character_layer);
    holder.transform().set_position({-7.62f, 1.0f, -3.44f});
    holder.add_component<engine::BoxCollider>().set_size({1.0f, 2.0f, 1.0f});
    holder.add_component<engine::Rigidbody>().set_kinematic(true);
    pitch.ball->rb->set_use_gravity(true);
    pitch.play();
    pitch.ball->transform().set_position({-7.71f, 0.0f, -3.52f});
    pitch.ball->inPlayer = true;
    pitch.steps(1);
    pitch.gm->stopGame = true;
    for (int step = 0; step < 200; ++step) {
        pitch.steps(1);
        ASSERT_GE(pitch.position().y, -0.1f) << "step " << step;
    }
}

TEST(BallMotion, AfterAPauseTheFreeBallFliesOnByItself) {
    BallPitch pitch;
    pitch.ball->rb->set_use_gravity(true);
    pitch.fly({-6, 0, -4}, 90.0f);
    pitch.ball->hitBall = true;
    pitch.steps(30); // up at its flight height
    pitch.gm->PauseGame(true);
    pitch.steps(25); // the loose body falls while the match is paused
    ASSERT_FALSE(pitch.ball->rb->is_kinematic());
    ASSERT_LT(pitch.position().y, 1.0f);
    // A ball rolling over a floor turns over: it comes back along its heading, level.
    pitch.ball->transform().set_rotation(engine::from_euler({-40.0f, 90.0f, 0.0f}));

    pitch.gm->PauseGame(false);
    pitch.steps(1);
    EXPECT_TRUE(pitch.ball->rb->is_kinematic());
    const glm::vec3 from = pitch.position();
    pitch.steps(10);
    EXPECT_NEAR(pitch.position().x - from.x, 10 * 0.2f, 1e-3f); // 10 units a second, along its heading
    EXPECT_NEAR(pitch.position().z, from.z, 1e-4f);
    EXPECT_GT(pitch.position().y, 1.4f); // back up, not pulled down by the physics world
    EXPECT_NEAR(pitch.heading(), 90.0f, 1e-3f);
    EXPECT_NEAR(pitch.ball->transform().forward().y, 0.0f, 1e-6f);
}

// A ball that rebounds between two walls, out of both characters' reach, flies the same line for ever
// unless something breaks the loop: after 20 seconds of flight its rebounds draw their headings, and
// each one leads away from the wall hit, so the ball stays in the box the walls make.
TEST(BallMotion, AfterALongFlightTheReboundsLeaveTheLoop) {
    Corridor pitch; // faces at x = +-4.5
    pitch.wall_across(5.0f);
    pitch.wall_across(-5.0f);
    pitch.fly({0, 0, 0}, 0.0f);
    while (pitch.ball->flightTime < 19.9f) {
        pitch.steps(1);
        ASSERT_NEAR(pitch.position().x, 0.0f, 1e-4f) << "reflected straight back";
    }
    int rebounds = 0;
    bool left_the_line = false;
    while (pitch.ball->flightTime < 30.0f) {
        const float before = pitch.heading();
        pitch.steps(1);
        rebounds += std::abs(pitch.heading() - before) > 1e-3f;
        const glm::vec3 p = pitch.position();
        ASSERT_TRUE(std::abs(p.x) < 4.5f && std::abs(p.z) < 4.5f) << p.x << ", " << p.z;
        left_the_line |= std::abs(p.x) > 1.0f;
    }
    EXPECT_GT(rebounds, 8);
    EXPECT_TRUE(left_the_line);
}
