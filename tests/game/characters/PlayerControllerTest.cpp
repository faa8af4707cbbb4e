// The player's character: one finger turned into running, catching, aiming and throwing; the knock-out
// recovery and the win animation.

#include "game/support/CharacterPitch.hpp"

#include <gtest/gtest.h>

namespace {

// Finger calls such as down, move and up are followed by pitch.frames, because the character acts
// on them in the frames that follow. Each test gets its own pitch and player, so nothing carries
// over between tests, though the table tests below reuse one player and have to reset it
// themselves.
class PlayerControl : public ::testing::Test {
protected:
    // The character at (0, 1, -8), started, the ball far off and loose.
    void SetUp() override { make_player({0.0f, 1.0f, -8.0f}); }

    // Also called by a test that replaces the character: player is pointed at the new one, and one
    // frame is run so the character is started before a test uses it.
    void make_player(glm::vec3 at) {
        player = &pitch.add_player(at);
        pitch.frames(1);
    }
    glm::vec3 position() const { return player->transform().position(); }
    engine::Animator& animator() const { return *player->anim; }
    // A press under the character, then a drag to (x, z) in one move, then one more frame.
    void press_and_drag_to(float x, float z) {
        const glm::vec3 at = position();
        pitch.down(at.x, at.z);
        // The press needs a frame of its own, so that its position is recorded before the finger
        // moves and the drag distance is measured from it.
        pitch.frames(1);
        pitch.move(x, z);
        // This frame only arms the drag. newPos and the movement follow one frame later, which is
        // why callers run at least one more frame before they check them.
        pitch.frames(1);
    }

    test::CharacterPitch pitch;
    // Points into pitch's world and owns nothing; it dangles once its object is destroyed, until
    // make_player sets it again.
    PlayerController* player = nullptr;
};

TEST_F(PlayerControl, ATapThrowsNothingAndDoesNotMove) {
    pitch.down(0.0f, -8.0f);
    pitch.frames(1);
    EXPECT_TRUE(pitch.gm->pressDown) << "the press landed on the floor";
    // The zero vector stands for no press, as the check after the release shows. A press right
    // under the character still differs from it, because the character's position is one unit up.
    EXPECT_NE(player->posClick, glm::vec3(0.0f));
    // While playerOut is set, the ball does not catch itself on a character that is near it.
    EXPECT_TRUE(pitch.ball->playerOut);

    pitch.up(0.0f, -8.0f);
    pitch.frames(1);
    EXPECT_EQ(player->posClick, glm::vec3(0.0f));
    EXPECT_EQ(player->pDown, glm::vec3(0.0f));
    EXPECT_FALSE(pitch.ball->hitBall);
    EXPECT_FALSE(pitch.gm->hitTimeOut) << "no Hit, so no post-hit lock";
    EXPECT_FALSE(player->startGame);
    EXPECT_TRUE(engine::approx_equal(position(), {0.0f, 1.0f, -8.0f}));
}

TEST_F(PlayerControl, TheDragThresholdIsMoreThanOneUnitAndOnlyArmsTheMovement) {
    pitch.down(0.0f, -8.0f);
    pitch.frames(1);
    pitch.move(0.0f, -8.0f + 0.999f);
    // Several frames, to show that holding the finger still just under the threshold does not arm
    // the drag with time.
    pitch.frames(3);
    EXPECT_FALSE(player->swipeOff);
    EXPECT_FALSE(pitch.gm->press);
    EXPECT_TRUE(engine::approx_equal(position(), {0.0f, 1.0f, -8.0f}));

    pitch.move(0.0f, -8.0f + 1.001f);
    pitch.frames(1);
    EXPECT_TRUE(player->swipeOff) << "the frame past the threshold arms the drag";
    EXPECT_FALSE(pitch.gm->press);
    EXPECT_TRUE(engine::approx_equal(position(), {0.0f, 1.0f, -8.0f})) << "but does not move yet";

    pitch.frames(1);
    EXPECT_TRUE(pitch.gm->press);
    EXPECT_TRUE(pitch.gm->swipe);
    EXPECT_GT(position().z, -8.0f) << "the character runs from the next frame on";
}

TEST_F(PlayerControl, TheSideScaleWidensTheWholeTargetX) {
    // The fixture's character goes first, so that the new one is the only player on the pitch.
    pitch.world.destroy(player->game_object());
    make_player({2.0f, 1.0f, -8.0f});
    press_and_drag_to(2.0f, -6.0f); // straight ahead: no sideways travel
    pitch.frames(1);
    // The scale applies to the target's x measured from the centre line, not to the sideways
    // travel: 2.0 * 1.8 = 3.6. A finger dragged straight ahead from x = 2 therefore still pulls
    // the character outwards.
    EXPECT_NEAR(player->newPos.x, 3.6f, 1e-3f);
    EXPECT_NEAR(player->newPos.z, -6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(player->newPos.y, 1.0f);
    EXPECT_GT(position().x, 2.0f);
}

TEST_F(PlayerControl, DragTargetsStayInThePlayersHalf) {
    // The finger's end point on the ground and the newPos expected from it. The bounds are x from
    // -8 to 8 and z from -16.5 to -1: a finger at (7, 4) gives x = 7 * 1.8 = 12.6, cut to 8, and z
    // = 4, cut to -1.
    struct Case {
        float fingerX, fingerZ;
        float targetX, targetZ;
    };
    // The finger's x is scaled by 1.8 about the centre line before the bounds apply.
    const Case cases[] = {
        {6.0f, -8.0f, 8.0f, -8.0f},   {-6.0f, -8.0f, -8.0f, -8.0f}, {0.0f, 5.0f, 0.0f, -1.0f},
        {0.0f, -25.0f, 0.0f, -16.5f}, {7.0f, 4.0f, 8.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger at " << c.fingerX << ", " << c.fingerZ);
        // Each case starts from the same spot, since the previous one made the character run. The
        // press then lands right under it and adds no sideways offset to the target.
        player->transform().set_position({0.0f, 1.0f, -8.0f});
        press_and_drag_to(c.fingerX, c.fingerZ);
        pitch.frames(1);
        EXPECT_NEAR(player->newPos.x, c.targetX, 1e-3f);
        EXPECT_NEAR(player->newPos.z, c.targetZ, 1e-3f);
        // Long enough for the character to run towards its target, so the check covers the
        // position it really reaches and not just newPos. The limit of -0.99 leaves 0.01 of slack
        // past the bound at -1.
        pitch.frames(120);
        EXPECT_LT(position().z, -0.99f) << "never into the opponent's half";
        pitch.up(c.fingerX, c.fingerZ);
        // Releasing a drag starts the post-hit lock, which ignores drags. Without this wait the
        // next case's drag could fall into the lock and leave newPos at its old value.
        pitch.frames(30);
    }
}

TEST_F(PlayerControl, CatchingWhileDraggingNeedsNearnessAndTheCatchZone) {
    struct Case {
        glm::vec3 character;
        glm::vec3 ballAt;
        bool caught;
    };
    // The first two cases have the same distance, 1.4, and differ only in the ball's z: -1.5 is
    // too near the centre line, -2.5 is far enough back. The third keeps z at -2.5 and raises the
    // distance to 1.5, which is already too far.
    const Case cases[] = {
        {{0.0f, 0.0f, -2.9f}, {0.0f, 0.0f, -1.5f}, false}, // 1.4 away, short of the zone
        {{0.0f, 0.0f, -3.9f}, {0.0f, 0.0f, -2.5f}, true},  // 1.4 away, in the zone
        {{0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, -2.5f}, false}, // 1.5 away
        {{0.0f, 0.0f, -6.0f}, {1.0f, 0.0f, -6.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball at z " << c.ballAt.z);
        // A catch in the previous case leaves the ball held, the holding counted and the body
        // kinematic. All of it is undone here, or the next case would pass or fail on old state.
        pitch.ball->inPlayer = false;
        player->inBall = false;
        player->transform().set_position(c.character);
        pitch.ball->transform().set_position(c.ballAt);
        player->rb->set_kinematic(false);
        pitch.gm->press = true; // a drag past the threshold is going on
        pitch.gm->ballFireBall = 0;
        // The second frame matters for the count: a ball that is still held then must not raise
        // ballFireBall to 2.
        pitch.frames(2);
        EXPECT_EQ(pitch.ball->inPlayer, c.caught);
        EXPECT_EQ(player->rb->is_kinematic(), c.caught);
        EXPECT_EQ(pitch.gm->ballFireBall, c.caught ? 1 : 0) << "a holding counts once";
    }
}

TEST_F(PlayerControl, NoCatchBeforeTheThreshold) {
    // The ball is half a unit ahead of the character, near enough and inside the catch zone. The
    // drag of 0.5 stays under the threshold of one unit, so that alone prevents the catch.
    pitch.ball->transform().set_position({0.0f, 0.0f, -7.5f});
    pitch.down(0.0f, -8.0f);
    pitch.frames(1);
    pitch.move(0.5f, -8.0f);
    pitch.frames(5);
    EXPECT_FALSE(pitch.ball->inPlayer);
    EXPECT_TRUE(pitch.ball->playerOut) << "the ball does not catch itself on the character either";
}

TEST_F(PlayerControl, DraggingWithTheBallWalksOntoItsSpotAndAimsAtTheMarker) {
    pitch.ball->transform().set_position({1.0f, 0.0f, -6.0f});
    // The holding is set directly, without a catch, so the frames below have to treat a ball that
    // is already held as a new holding.
    pitch.ball->inPlayer = true;
    // A press beside the character, clear of its figure (a press on the figure keeps the marker clear of
    // the thumb: AimMarkerTest).
    pitch.down(position().x + 4.0f, position().z);
    pitch.frames(1);
    pitch.move(4.0f, -4.0f);
    pitch.frames(2);
    // With the ball held, the target is the ball's own spot (1, -6) and not the finger at (4, -4);
    // the finger steers the aim instead.
    EXPECT_NEAR(player->newPos.x, 1.0f, 1e-5f);
    EXPECT_NEAR(player->newPos.z, -6.0f, 1e-5f);
    // The figure stands one unit behind the character's origin while it holds the ball. The
    // release moves it back to z = 0.
    EXPECT_EQ(player->root->transform().local_position(), glm::vec3(0.0f, -1.0f, -1.0f));
    EXPECT_EQ(pitch.world.system<engine::Haptics>().recent().size(), 1u) << "the catch haptic, once";

    // The marker follows the finger, shifted by the press offset, and the character faces it.
    const glm::vec3 marker = player->point->transform().position();
    const glm::vec3 expected = glm::vec3(4.0f, 0.0f, -4.0f) - player->posClick;
    EXPECT_NEAR(marker.x, expected.x, 1e-3f);
    EXPECT_NEAR(marker.z, expected.z, 1e-3f);
    // Both points are flattened to the ground, so the height difference between marker and
    // character does not count as a turn. A dot product of 1 then means the same heading.
    const glm::vec3 to_marker =
        glm::normalize(glm::vec3(marker.x, 0.0f, marker.z) - glm::vec3(position().x, 0.0f, position().z));
    const glm::vec3 forward = player->transform().forward();
    EXPECT_NEAR(glm::dot(forward, to_marker), 1.0f, 1e-4f);
}

TEST_F(PlayerControl, ReleasingWithTheBallThrowsItAndTheBodyTurnsDynamicLater) {
    pitch.ball->transform().set_position({0.0f, 0.0f, -7.0f});
    pitch.ball->inPlayer = true;
    press_and_drag_to(0.0f, -5.0f);
    pitch.frames(2);
    // Without an armed drag the release would count as a tap and throw nothing, so the checks
    // below would fail for a misleading reason.
    ASSERT_TRUE(pitch.gm->press);
    pitch.up(0.0f, -5.0f);
    pitch.frames(1);

    EXPECT_EQ(animator().pending_triggers("hit"), 1);
    EXPECT_FALSE(pitch.ball->inPlayer);
    EXPECT_TRUE(pitch.ball->hitBall);
    EXPECT_TRUE(player->startGame);
    EXPECT_FALSE(pitch.gm->press);
    EXPECT_FALSE(pitch.gm->pressDown);
    EXPECT_TRUE(pitch.gm->hitTimeOut) << "Hit starts the post-hit lock";
    EXPECT_FALSE(player->swipeOff);
    EXPECT_EQ(player->root->transform().local_position(), glm::vec3(0.0f, -1.0f, 0.0f));
    // The ball is still right beside the character in this frame. playerOut holds off the catch by
    // nearness, which could otherwise take the ball straight back.
    EXPECT_TRUE(pitch.ball->playerOut);
    EXPECT_TRUE(player->rb->is_kinematic());

    // 0.15 s is short of the 0.2 s delay, and the next 0.1 s brings the total to 0.25 s, past it.
    // Both playerOut and the kinematic body are let go by then.
    pitch.run(0.15);
    EXPECT_TRUE(pitch.ball->playerOut);
    pitch.run(0.1);
    EXPECT_FALSE(pitch.ball->playerOut) << "0.2 s after the throw";
    EXPECT_FALSE(player->rb->is_kinematic());
}

TEST_F(PlayerControl, ReleasingADragWithoutTheBallStillHitsButFiresNoThrow) {
    press_and_drag_to(0.0f, -5.0f);
    pitch.frames(2);
    pitch.up(0.0f, -5.0f);
    pitch.frames(1);
    // hitBall and the lock depend on the drag being released, not on holding the ball; just the
    // throw animation's trigger needs the ball.
    EXPECT_TRUE(pitch.ball->hitBall);
    EXPECT_TRUE(pitch.gm->hitTimeOut);
    EXPECT_EQ(animator().pending_triggers("hit"), 0);
}

TEST_F(PlayerControl, AReleaseDuringAGoalSequenceChangesNothing) {
    press_and_drag_to(0.0f, -5.0f);
    pitch.frames(2);
    const glm::vec3 press_record = player->posClick;
    // Set after the drag is armed and before the finger lifts, so the release is the one event
    // that falls into the goal sequence. The drag state stays as it was, with press still true
    // although the finger is up.
    pitch.gm->goal = true;
    pitch.up(0.0f, -5.0f);
    pitch.frames(1);
    EXPECT_EQ(player->posClick, press_record);
    EXPECT_TRUE(pitch.gm->press);
    EXPECT_FALSE(pitch.ball->hitBall);
    EXPECT_FALSE(pitch.gm->hitTimeOut);
}

TEST_F(PlayerControl, ThePostHitLockIgnoresDrags) {
    pitch.gm->hitTimeOut = true;
    pitch.down(0.0f, -8.0f);
    pitch.frames(1);
    pitch.move(3.0f, -4.0f);
    pitch.frames(5);
    EXPECT_TRUE(engine::approx_equal(position(), {0.0f, 1.0f, -8.0f}));
    // An accepted press sets playerOut, so false here shows that the press itself was ignored, not
    // just the drag after it.
    EXPECT_FALSE(pitch.ball->playerOut);
    EXPECT_FALSE(player->swipeOff);
}

// The forced throw lets the ball go as a release does (the nearness catch waits 0.2 s, then the body
// turns dynamic), but the holding stays counted and an armed drag stays armed.
TEST_F(PlayerControl, TheLockForcesAThrowOfAHeldBallEveryThirdFrame) {
    pitch.ball->inPlayer = true;
    player->inBall = true;
    player->swipeOff = true;
    // Aligned before the lock is switched on: frames run with the lock already set could include a
    // throwing frame and let the ball go too early.
    pitch.align(3, 1);
    pitch.gm->hitTimeOut = true;
    pitch.frames(1); // frame counter mod 3 = 1
    EXPECT_TRUE(pitch.ball->inPlayer);
    pitch.frames(1); // 2
    EXPECT_TRUE(pitch.ball->inPlayer);
    pitch.frames(1); // 0: the forced throw
    EXPECT_FALSE(pitch.ball->inPlayer);
    EXPECT_TRUE(pitch.ball->hitBall);
    EXPECT_EQ(animator().pending_triggers("hit"), 1);
    EXPECT_TRUE(player->inBall) << "the holding stays counted";
    EXPECT_TRUE(player->swipeOff);
    EXPECT_TRUE(pitch.ball->playerOut) << "no catch by nearness straight back";
    // Past the 0.2 s delay but short of the 0.3 s lock. The further 0.07 s below makes 0.32 s,
    // enough for the lock begun by the first forced throw to end.
    pitch.run(0.25);
    EXPECT_FALSE(pitch.ball->playerOut);
    EXPECT_FALSE(player->rb->is_kinematic());

    // Each forced throw calls Hit again; the earliest lock routine ends the lock 0.3 s after it began.
    pitch.run(0.07);
    EXPECT_FALSE(pitch.gm->hitTimeOut);
}

TEST_F(PlayerControl, HoldingWithoutADragKeepsTheFacing) {
    pitch.frames(1);
    EXPECT_NEAR(player->transform().forward().z, 1.0f, 1e-3f) << "without the ball it faces +z";

    pitch.ball->inPlayer = true;
    // A heading clearly away from +z, so that a character turning back to its default facing would
    // show up in the comparison.
    const glm::quat turned = engine::heading_rotation(60.0f);
    player->transform().set_rotation(turned);
    pitch.frames(5);
    EXPECT_NEAR(glm::dot(player->transform().rotation(), turned), 1.0f, 1e-5f);

    pitch.ball->inPlayer = false;
    pitch.frames(1);
    EXPECT_NEAR(player->transform().forward().z, 1.0f, 1e-3f);
    EXPECT_EQ(player->point->transform().position(), glm::vec3(0.0f, -1.0f, 0.0f)) << "the marker is parked";
}

TEST_F(PlayerControl, AnimatorValuesGoOutOnOneFrameInTen) {
    // The frame counter has to be lined up first: values go out when it ends in 1, so starting at
    // 2 gives the longest wait, nine frames without an update.
    pitch.align(10, 2);
    player->run = true;
    player->move = -1.0f;
    player->side = 1.0f;
    pitch.gm->stopGame = true; // nothing overwrites the values meanwhile
    pitch.frames(9);           // frames ending in 2 .. 0
    EXPECT_FALSE(animator().get_bool("run"));
    pitch.frames(1); // a frame ending in 1
    EXPECT_TRUE(animator().get_bool("run"));
    EXPECT_FLOAT_EQ(animator().get_float("move"), -1.0f);
    EXPECT_FLOAT_EQ(animator().get_float("side"), 1.0f);
}

TEST_F(PlayerControl, AKnockOutLogsEveryFrameAndRecoversAfterFiveSeconds) {
    const glm::vec3 hit_at = position();
    // From here to playerOut, the state a blast leaves behind is set by hand, with each value
    // different from what the recovery should restore.
    player->outThis = true;
    player->fireballExpPos = hit_at;
    player->bColl->set_enabled(false);
    player->smoke->set_active(false);
    player->rb->set_kinematic(false);
    player->root->transform().set_rotation(engine::heading_rotation(90.0f));
    pitch.gm->playerOut = true;
    // Empties the log, so the count below covers just the ten knocked-out frames.
    pitch.world.log().take_recent();

    pitch.frames(10);
    EXPECT_EQ(pitch.log_count("PLAYER BOOOOOOOOOM"), 10);
    EXPECT_TRUE(pitch.gm->BOOM);
    player->transform().set_position({3.0f, 4.0f, -2.0f}); // thrown through the air
    // Cleared by hand, so that finding it true later proves it is set again during the knock-out
    // and not just at its start.
    pitch.gm->BOOM = false;

    pitch.run(4.8);
    EXPECT_TRUE(player->outThis);
    EXPECT_TRUE(pitch.gm->BOOM) << "set again on every knocked-out frame";
    pitch.run(0.25);
    EXPECT_FALSE(player->outThis);
    // The character returns to fireballExpPos, where it was hit, and not to the place it was
    // thrown to.
    EXPECT_TRUE(engine::approx_equal(position(), hit_at));
    EXPECT_TRUE(player->rb->is_kinematic());
    EXPECT_TRUE(player->bColl->enabled());
    EXPECT_TRUE(player->smoke->active_self());
    EXPECT_FALSE(pitch.gm->playerOut);
    // The countdown is back at its full length, so a second knock-out lasts as long as the first.
    EXPECT_FLOAT_EQ(player->fireballTimer, 5.0f);
    // A quaternion and its negative are the same rotation, so w may be 1 or -1 when the figure
    // stands unrotated again.
    EXPECT_NEAR(std::abs(player->root->transform().rotation().w), 1.0f, 1e-6f);
}

TEST_F(PlayerControl, RecoveryComesOnTheFirstFrameWhoseCountdownReachesZero) {
    player->outThis = true;
    player->fireballExpPos = position();
    // Two and a half frames leave 1.5, then 0.5, then -0.5 frames on the countdown, so the third
    // frame recovers. The half keeps rounding from shifting the result by a frame.
    player->fireballTimer = 2.5f * static_cast<float>(test::CharacterPitch::frame);
    pitch.frames(2);
    EXPECT_TRUE(player->outThis);
    pitch.frames(1);
    EXPECT_FALSE(player->outThis);
}

TEST_F(PlayerControl, NoTouchHandlingWhilePlayIsStopped) {
    pitch.gm->stopGame = true;
    press_and_drag_to(3.0f, -4.0f);
    pitch.frames(5);
    EXPECT_FALSE(pitch.gm->pressDown);
    EXPECT_FALSE(player->swipeOff);
    EXPECT_TRUE(engine::approx_equal(position(), {0.0f, 1.0f, -8.0f}));
}

// A scene without a match controller is a designer's slip: the character stands still, and the log says
// what is missing once rather than every frame.
TEST_F(PlayerControl, WithoutAMatchControllerTheCharacterStandsStillAndTheLogSaysSoOnce) {
    // pitch.gm dangles from here on, so the rest of the test checks the player and the log alone.
    pitch.world.destroy(pitch.gm->game_object());
    pitch.world.log().take_recent();
    press_and_drag_to(3.0f, -4.0f);
    pitch.frames(5);
    EXPECT_FALSE(player->swipeOff);
    EXPECT_TRUE(engine::approx_equal(position(), {0.0f, 1.0f, -8.0f}));
    // Comparing the whole list proves two things over the seven frames: the message appears
    // exactly once, and nothing else is logged.
    EXPECT_EQ(
        pitch.world.log().take_recent(),
        std::vector<std::string>{"PlayerController: no match controller (GameManager) in the scene: add "
                                 "one; the character stands still without it"});
}

void expect_facing_back(const engine::Transform& transform) {
    const glm::vec3 forward = transform.forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
}

TEST(PlayerController, WinMatchAnimTurnsToMinusZAndPlaysTheWinOnce) {
    engine::World world;
    engine::GameObject& character = world.create_object("Player");
    character.transform().set_euler_angles({0.0f, 30.0f, 0.0f});
    auto& player = character.add_component<PlayerController>();
    engine::GameObject& model = world.create_object("Model", &character);
    // The model starts at 30 + 90 = 120 degrees in the world. Turning it by 180 as a local
    // rotation under a parent already at 180 would make it face +z again, which the check on the
    // model would catch.
    model.transform().set_local_rotation(engine::from_euler({0.0f, 90.0f, 0.0f}));
    player.anim = &model.add_component<engine::Animator>();

    player.WinMatchAnim();
    expect_facing_back(character.transform());
    expect_facing_back(model.transform()); // the model's world rotation, not added to its parent's
    EXPECT_TRUE(player.anim->apply_root_motion);
    EXPECT_EQ(player.anim->pending_triggers("win"), 1);
    EXPECT_TRUE(player.winAnim);

    // Turned away from -z again, so a second call that still acted would be visible in the heading
    // as well as in the trigger count.
    character.transform().set_euler_angles({0.0f, 0.0f, 0.0f});
    player.WinMatchAnim();
    EXPECT_EQ(player.anim->pending_triggers("win"), 1);
    EXPECT_NEAR(character.transform().forward().z, 1.0f, 1e-5f) << "a second call does nothing";
}

TEST(PlayerController, WinMatchAnimWithoutAnAnimatorStillTurns) {
    engine::World world;
    // anim is left unset here: the turn and the winAnim flag must not depend on an animator.
    auto& player = world.create_object("Player").add_component<PlayerController>();
    player.WinMatchAnim();
    expect_facing_back(player.transform());
    EXPECT_TRUE(player.winAnim);
}

} // namespace
