// The opponent: its stance in a goal sequence, chasing, wandering, shooting from behind the ball, the
// fireball knock-out and the blocks that make its body dynamic.

#include "game/support/CharacterPitch.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

// Puts one opponent on a small test pitch and steers it through the ball: a ball near it and held
// by nobody is chased, one flagged inPlayer leaves it wandering, and one flagged inEnemy sends it
// to a spot behind the ball to shoot. The tests write those flags and positions directly, advance
// frames, then read the controller's public state, its body and its pending animator triggers. The
// fixture has already run one frame when a test body starts, and state set by a test takes effect
// on the frames after it. The last test leaves the fixture and walks through the shipped levels
// instead.
class Opponent : public ::testing::Test {
protected:
    void SetUp() override {
        player = &pitch.add_player({0.0f, 1.0f, -8.0f});
        enemy = &pitch.add_enemy({0.0f, 1.0f, 8.0f});
        pitch.frames(1);
    }
    glm::vec3 position() const { return enemy->transform().position(); }
    // Moves the transform and nothing else: the ball's rotation and its inPlayer and inEnemy flags
    // stay as they were, so a test that needs them sets them itself.
    void place_ball(glm::vec3 at) { pitch.ball->transform().set_position(at); }
    // The heading the opponent faces, in degrees.
    float heading() const { return engine::heading_of(enemy->transform().rotation()); }

    test::CharacterPitch pitch;
    PlayerController* player = nullptr;
    EnemyController* enemy = nullptr;
};

TEST_F(Opponent, DuringAGoalSequenceItStandsAndWatchesTheBall) {
    pitch.gm->goal = true;
    // Level with the opponent on its +x side, which is heading 90; the later spot at z = 3 lies
    // straight toward -z, heading 180.
    place_ball({4.0f, 0.0f, 8.0f});
    pitch.frames(5);
    EXPECT_TRUE(engine::approx_equal(position(), {0.0f, 1.0f, 8.0f}));
    EXPECT_NEAR(heading(), 90.0f, 1e-3f);
    place_ball({0.0f, 0.0f, 3.0f});
    pitch.frames(1);
    EXPECT_NEAR(heading(), 180.0f, 1e-3f) << "it keeps turning to the ball";
    EXPECT_TRUE(engine::approx_equal(position(), {0.0f, 1.0f, 8.0f}));
}

TEST_F(Opponent, ALooseBallFarOffLeavesItStandingWithItsLastFacing) {
    // About 4.5 away on the ground (4 across, 2 along), near enough to start a chase and turn the
    // opponent off its starting heading.
    place_ball({4.0f, 0.0f, 6.0f});
    pitch.frames(1);
    ASSERT_TRUE(enemy->run);
    // Taken after the chase frame, so that a standing opponent which still turned to the ball, now
    // near heading 180, would be caught.
    const float faced = heading();
    place_ball({0.0f, 0.0f, -1.5f}); // 9.5 away
    const glm::vec3 before = position();
    pitch.frames(3);
    EXPECT_FALSE(enemy->run);
    EXPECT_TRUE(engine::approx_equal(position(), before));
    EXPECT_NEAR(heading(), faced, 1e-3f);
}

TEST_F(Opponent, ChaseWaypointsFollowTheBallWithinTheirZLimits) {
    struct Case {
        glm::vec3 opponent;
        glm::vec3 ballAt;
        glm::vec3 waypoint;
    };
    // The waypoint takes the ball's x in each row; the rows differ in how z is found. In the first
    // the ball at -3 is short of 1, so z stays at the opponent's own 3. In the fourth the ball at
    // 18 is cut back to 16.5.
    const Case cases[] = {
        {{0.0f, 1.0f, 3.0f}, {2.0f, 0.0f, -3.0f}, {2.0f, 1.0f, 3.0f}},   // short of z = 1: own depth
        {{0.0f, 1.0f, 6.0f}, {-2.0f, 0.0f, 4.0f}, {-2.0f, 1.0f, 4.0f}},  // from z = 1 on: at the ball
        {{0.0f, 1.0f, 0.3f}, {1.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 0.5f}},    // never nearer than 0.5
        {{0.0f, 1.0f, 12.0f}, {0.0f, 0.0f, 18.0f}, {0.0f, 1.0f, 16.5f}}, // nor beyond 16.5
        {{3.0f, 0.0f, 5.0f}, {3.0f, 0.0f, 1.0f}, {3.0f, 1.0f, 1.0f}},    // chase waypoints are at y = 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball at z " << c.ballAt.z);
        enemy->transform().set_position(c.opponent);
        place_ball(c.ballAt);
        // A single frame is enough because newPos is checked and not the position: the opponent
        // has hardly set out when the next case moves it elsewhere.
        pitch.frames(1);
        EXPECT_TRUE(engine::approx_equal(enemy->newPos, c.waypoint));
        EXPECT_TRUE(enemy->run);
    }
}

TEST_F(Opponent, WanderingWaypointsAreWholeNumbersInItsHalf) {
    // With the ball in the player's hands there is nothing to chase, so the waypoints seen here
    // come from wandering.
    pitch.ball->inPlayer = true;
    enemy->speed = 400.0f; // reaches every waypoint at once
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 3000; ++i) {
        pitch.frames(1);
        const glm::vec3 waypoint = enemy->newPos;
        if (i == 0)
            continue; // the start position
        // Exact comparison is right here, as small whole numbers have exact float values. It also
        // means the int casts below drop no fraction, so one grid spot cannot be counted as two.
        ASSERT_EQ(waypoint.x, std::round(waypoint.x));
        ASSERT_EQ(waypoint.z, std::round(waypoint.z));
        ASSERT_FLOAT_EQ(waypoint.y, 1.0f);
        ASSERT_GE(waypoint.x, -4.0f);
        ASSERT_LE(waypoint.x, 3.0f);
        ASSERT_GE(waypoint.z, 5.0f);
        ASSERT_LE(waypoint.z, 8.0f);
        seen.insert({static_cast<int>(waypoint.x), static_cast<int>(waypoint.z)});
    }
    // x runs over -4 .. 3 and z over 5 .. 8, which makes 8 x 4 = 32 spots; a draw that left out
    // either end of a range would come up short.
    EXPECT_EQ(seen.size(), 32u) << "every spot of the 8 x 4 grid comes up";
}

TEST_F(Opponent, WanderingGivesUpAWaypointAfterThreeSecondsOfTrying) {
    pitch.ball->inPlayer = true;
    enemy->speed = 0.0f; // stuck: no waypoint is ever reached
    pitch.frames(1);
    const glm::vec3 first = enemy->newPos;
    ASSERT_FALSE(engine::approx_equal(first, position())) << "a new waypoint at once, from the start spot";
    ASSERT_FALSE(enemy->newCheckPoint);

    // 0.7 s until a waypoint may be chosen again, then 3 s of budget.
    pitch.run(3.6);
    // At 3.6 s about 2.9 s of the budget are spent (3.6 - 0.7), leaving roughly 0.1. The next 0.2
    // s carry it past 3.7 s, where the waypoint is given up.
    EXPECT_TRUE(engine::approx_equal(enemy->newPos, first));
    EXPECT_LT(enemy->walkTime, 0.2f);
    pitch.run(0.2);
    // Exactly 3.0 although some frames have passed since the refill: the budget is not spent while
    // newCheckPoint is false and the 0.7 s wait runs.
    EXPECT_FLOAT_EQ(enemy->walkTime, 3.0f) << "the budget is refilled";
    EXPECT_FALSE(enemy->newCheckPoint);
}

TEST_F(Opponent, WhileThePlayerHoldsTheBallItWatchesThePlayer) {
    pitch.ball->inPlayer = true;
    player->transform().set_position({-6.0f, 1.0f, -6.0f});
    pitch.frames(2);
    // Worked out after the frames from where the opponent is now, since it wanders meanwhile. Both
    // points are put at height 0 so that only the turn on the ground counts.
    const glm::vec3 to_player =
        glm::normalize(glm::vec3(-6.0f, 0.0f, -6.0f) - glm::vec3(position().x, 0.0f, position().z));
    EXPECT_NEAR(glm::dot(enemy->transform().forward(), to_player), 1.0f, 1e-4f);
}

TEST_F(Opponent, ArrivingInFrontOfTheBallPicksANewSpotAtOnce) {
    pitch.ball->inEnemy = true;
    place_ball({1.0f, 0.0f, 5.0f});
    enemy->transform().set_position({1.0f, 1.0f, 4.0f}); // on the player's side of the ball
    // A waypoint equal to its own position makes the opponent count as arrived on the next frame,
    // without walking there.
    enemy->newPos = position();
    enemy->newCheckPoint = false;
    pitch.frames(1);
    // The ball lies at z = 5 and the opponent's goal is toward +z, so behind the ball is z = 6. In
    // x the new spot may lie up to 1 to either side of the ball's 1, hence 0 .. 2.
    EXPECT_NEAR(enemy->newPos.z, 6.0f, 1e-5f) << "one unit behind the ball";
    EXPECT_GE(enemy->newPos.x, 0.0f);
    EXPECT_LE(enemy->newPos.x, 2.0f);
    EXPECT_FLOAT_EQ(enemy->newPos.y, 1.0f);
    EXPECT_TRUE(pitch.ball->inEnemy);
}

TEST_F(Opponent, ArrivingBehindTheBallShootsItSevenTenthsOfASecondLater) {
    pitch.ball->inEnemy = true;
    place_ball({0.0f, 0.0f, 3.0f});
    // One unit behind the ball, on the side away from the player, so arriving here leads to a shot
    // and not to another spot.
    enemy->transform().set_position({0.5f, 1.0f, 4.0f});
    enemy->newPos = position();
    enemy->newCheckPoint = false;
    pitch.frames(1);
    EXPECT_TRUE(enemy->rb->is_kinematic());
    int frames = 1;
    // The limit of 100 frames ends the loop if the shot never comes; the timing check below then
    // fails instead of the test hanging.
    while (pitch.ball->inEnemy && frames < 100) {
        pitch.frames(1);
        ++frames;
    }
    // The wait starts during the first counted frame, which is why one frame is added to the 0.7
    // s.
    EXPECT_NEAR(frames * test::CharacterPitch::frame, 0.7 + test::CharacterPitch::frame, 0.02);
    EXPECT_TRUE(pitch.ball->hitBall);
    EXPECT_TRUE(enemy->hit);
    EXPECT_EQ(enemy->anim->pending_triggers("hit"), 1);
}

TEST_F(Opponent, LaterShotRoutinesFireAgainOnlyAfterAChaseClearedTheShot) {
    pitch.ball->inEnemy = true;
    place_ball({0.0f, 0.0f, 3.0f});
    enemy->transform().set_position({0.5f, 1.0f, 4.0f});
    enemy->newPos = position();
    enemy->newCheckPoint = false;
    pitch.frames(3); // three shot routines wait
    pitch.ball->inEnemy = false;
    place_ball({0.0f, 0.0f, -20.0f}); // loose but out of reach: no chase clears the shot
    // Long enough for the last of the three waits to run out as well. One pending trigger shows
    // that the first routine shot, even with inEnemy already cleared, and that the other two found
    // the shot taken.
    pitch.run(0.8);
    EXPECT_EQ(enemy->anim->pending_triggers("hit"), 1);
}

TEST_F(Opponent, TheFireballThrowsItAndItComesBackFiveSecondsLater) {
    pitch.ball->transform().set_rotation(engine::heading_rotation(0.0f)); // flying toward +z
    pitch.ball->inEnemy = true;
    // Read before the hit, because this is the spot the opponent is put back on after its flight.
    const glm::vec3 hit_at = position();
    enemy->FireBall(true);

    EXPECT_TRUE(enemy->outThis);
    EXPECT_TRUE(pitch.ball->enemyOut);
    EXPECT_FALSE(pitch.ball->inEnemy);
    EXPECT_FALSE(enemy->bColl->enabled());
    EXPECT_FALSE(enemy->smoke->active_self());
    EXPECT_FALSE(enemy->rb->is_kinematic());
    EXPECT_EQ(enemy->anim->pending_triggers("fly"), 1);
    // 50 along the ball's forward axis, then 30 along its up axis, on a body of 1 kg.
    EXPECT_TRUE(engine::approx_equal(enemy->rb->velocity(), {0.0f, 30.0f, 50.0f}));
    EXPECT_TRUE(engine::approx_equal(enemy->fireballExpPos, hit_at));

    pitch.frames(2);
    EXPECT_TRUE(pitch.gm->BOOM) << "set on every knocked-out frame";
    // Cleared by hand so that finding it set again below proves that the knocked-out frames keep
    // writing it.
    pitch.gm->BOOM = false;
    pitch.run(4.8);
    EXPECT_TRUE(enemy->outThis);
    EXPECT_TRUE(pitch.gm->BOOM);
    EXPECT_GT(glm::distance(position(), hit_at), 10.0f) << "in flight meanwhile";

    // Two frames and 4.8 s stay just under the five seconds; this further 0.25 s takes the total
    // past them.
    pitch.run(0.25);
    EXPECT_FALSE(enemy->outThis);
    EXPECT_TRUE(engine::approx_equal(position(), hit_at));
    EXPECT_TRUE(enemy->rb->is_kinematic());
    EXPECT_TRUE(enemy->bColl->enabled());
    EXPECT_TRUE(enemy->smoke->active_self());
    EXPECT_FALSE(pitch.ball->enemyOut);
}

TEST_F(Opponent, AFireballOnAnOpponentWithoutABodyOnlyStopsIt) {
    pitch.world.destroy(*enemy->rb);
    // The controller keeps its own pointer to the body, so it must be nulled along with the
    // destroy for the opponent to count as bodiless.
    enemy->rb = nullptr;
    pitch.ball->inEnemy = true;
    enemy->FireBall(true);
    EXPECT_FALSE(enemy->outThis) << "no recovery without a body";
    EXPECT_TRUE(enemy->fireBallMode);
    EXPECT_FALSE(pitch.ball->inEnemy);
    EXPECT_FALSE(pitch.ball->enemyOut);
    EXPECT_FALSE(enemy->bColl->enabled());

    const glm::vec3 at = position();
    place_ball({0.0f, 0.0f, 5.0f}); // loose and near: it would chase
    // Longer than the five seconds after which an opponent with a body comes back, so a late
    // recovery would show.
    pitch.run(6.0);
    EXPECT_TRUE(engine::approx_equal(position(), at)) << "it stays still for the rest of the level";
}

TEST_F(Opponent, ABlockContactMakesTheBodyDynamicExceptWhileHoldingTheBall) {
    place_ball({0.0f, 0.0f, -3.0f}); // loose, beyond reach: the opponent stands
    engine::GameObject& block = pitch.world.create_object("Block");
    block.set_tag("Block");
    block.transform().set_position({0.0f, 1.0f, 8.5f});
    auto& volume = block.add_component<engine::BoxCollider>();
    // As a trigger the block reports the overlap without pushing the opponent, so blocking is the
    // one thing the contact changes.
    volume.set_trigger(true);
    pitch.frames(2);
    EXPECT_TRUE(enemy->blocking);
    EXPECT_FALSE(enemy->rb->is_kinematic());

    // The block still touches the opponent here: holding the ball wins over blocking.
    pitch.ball->inEnemy = true;
    place_ball({0.0f, 0.0f, 5.0f});
    pitch.frames(1);
    EXPECT_TRUE(enemy->rb->is_kinematic()) << "holding the ball it stays kinematic";

    // The hold ends before the body is checked again, so that a kinematic body below is owed to
    // the block having gone and not to the ball.
    pitch.ball->inEnemy = false;
    place_ball({0.0f, 0.0f, -3.0f});
    block.transform().set_position({0.0f, 1.0f, 30.0f});
    pitch.frames(2);
    EXPECT_FALSE(enemy->blocking);
    EXPECT_TRUE(enemy->rb->is_kinematic());
}

TEST_F(Opponent, ItWearsTheArenaColourOrTheTutorialColour) {
    const engine::Color arena = pitch.gm->curColor;
    EXPECT_EQ(enemy->cap->materials[0].color, arena);
    EXPECT_EQ(enemy->body->materials[1].color, arena);
    EXPECT_EQ(enemy->body->materials[5].color, arena);
    EXPECT_NE(enemy->body->materials[0].color, arena) << "the skin keeps its colour";

    pitch.gm->tutorialMode = true;
    // The colours were applied when the opponent started, so a later change of tutorialMode shows
    // only after this call.
    enemy->SwichColor();
    EXPECT_EQ(enemy->cap->materials[0].color, pitch.gm->TutorialColor);
    EXPECT_EQ(enemy->body->materials[5].color, pitch.gm->TutorialColor);
}

TEST_F(Opponent, AnimatorValuesGoOutOnOneFrameInTenAndRunIsOffWhileStopped) {
    // Sets the frame count so that the next frame ends in 1: nine frames then pass without a send,
    // and the tenth sends.
    pitch.align(10, 1);
    place_ball({2.0f, 0.0f, 6.0f}); // within reach: it chases and runs
    pitch.frames(9);                // frames ending in 1 .. 9
    EXPECT_TRUE(enemy->run);
    EXPECT_FALSE(enemy->anim->get_bool("run"));
    pitch.frames(1);
    EXPECT_TRUE(enemy->anim->get_bool("run"));

    pitch.gm->stopGame = true;
    // Ten frames in a row contain exactly one that ends in 0, whatever the count was before.
    pitch.frames(10);
    EXPECT_FALSE(enemy->anim->get_bool("run"));
}

} // namespace

// On every shipped template the opponent's model stands on the pitch from the start panel on, in the
// one-goal templates too, whose opponent the template places at height 0.
TEST(ShippedOpponent, ItsModelStandsOnThePitchFromTheStart) {
    const test::GameAssets assets;
    // Counts the one-goal levels met, so that the check at the end fails if the loop never reached
    // the case it is meant to cover.
    int one_goal = 0;
    for (std::size_t i = 0; i < assets.files("levels").size(); ++i) {
        test::ShippedGame game({{"tutNum", 5}, {"lvlCount", static_cast<int>(i)}});
        SCOPED_TRACE(game.levels().currentLvl->name());
        GameManager& gm = game.gm();
        // The model's own transform, not the controller's: the height of the root differs between
        // templates, while the model has to end up at 0 in each.
        const engine::Transform& model = gm.enemy->body->transform();
        one_goal += gm.curGoal == 1;
        EXPECT_NEAR(model.position().y, 0.0f, 1e-4f) << "at the start panel";
        game.kick_off();
        game.frames(120);
        EXPECT_NEAR(model.position().y, 0.0f, 1e-4f) << "walking";
    }
    EXPECT_EQ(one_goal, 6) << "levels 9 and 11 to 15 are one-goal matches";
}
