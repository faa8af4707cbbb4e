// Helper characters: side, name and colour from the start z, the four movement patterns with their
// pauses, and the fireball knock-out.

#include "game/support/CharacterPitch.hpp"
#include "game/support/ShippedGame.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The centre of the circle through three points.
glm::vec2 circumcentre(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // d is four times the signed area of the triangle, so it is zero, and the division fails, when
    // the points lie on one line or two coincide. For (0, 0), (2, 0), (0, 2): d = 8, aa = 0, bb =
    // cc = 4, and the centre comes out as (8 / 8, 8 / 8) = (1, 1).
    const float d = 2.0f * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const float aa = glm::dot(a, a), bb = glm::dot(b, b), cc = glm::dot(c, c);
    return {(aa * (b.y - c.y) + bb * (c.y - a.y) + cc * (a.y - b.y)) / d,
            (aa * (c.x - b.x) + bb * (a.x - c.x) + cc * (b.x - a.x)) / d};
}

// Starts with no helper on the pitch. A test adds its own, sets the fields of the chosen pattern
// such as nextStepZ or radius, and only then runs the first frame, on which the helper takes its
// side, name and colour.
class Helper : public ::testing::Test {
protected:
    // Runs no frame, which leaves the caller time to set the pattern's fields. The default speed
    // of 5 makes the 4-unit lines used below take 0.8 s.
    Helpers& add(HelperType kind, glm::vec3 at, float speed = 5.0f) {
        Helpers& helper = pitch.add_helper(kind, at, speed);
        return helper;
    }
    static glm::vec3 position(const Helpers& helper) { return helper.transform().position(); }

    test::CharacterPitch pitch;
};

TEST_F(Helper, TheStartZPicksTheSideNameColourAndFacing) {
    // Speed 0 keeps the three on their spots, so the facing checked below is the one given at the
    // start and not one turned by circling.
    Helpers& mine = add(HelperType::circle, {2.0f, 1.0f, -3.0f}, 0.0f);
    Helpers& theirs = add(HelperType::circle, {2.0f, 1.0f, 3.0f}, 0.0f);
    Helpers& neutral = add(HelperType::circle, {2.0f, 1.0f, 0.0f}, 0.0f);
    // Turned away from both teams' headings beforehand, so that the check for 90 below shows that
    // a helper at z = 0 keeps the facing it had.
    neutral.transform().set_rotation(engine::heading_rotation(90.0f));
    // Read before the first frame, since that frame paints the team colours. Material 5 is the
    // shirt and 1 the shorts; the neutral helper is compared with this same unpainted shirt.
    const engine::Color shirt = mine.render->materials[5].color;
    const engine::Color shorts = mine.render->materials[1].color;
    pitch.frames(1);

    EXPECT_EQ(mine.game_object().name(), "PlayerHelper");
    EXPECT_TRUE(mine.pTeam);
    EXPECT_EQ(mine.render->materials[5].color, mine.playerTeam);
    EXPECT_EQ(mine.render->materials[1].color, shorts) << "the shorts keep their colour";
    EXPECT_GT(mine.transform().forward().z, 0.99f);

    EXPECT_EQ(theirs.game_object().name(), "EnemyHelper");
    EXPECT_FALSE(theirs.pTeam);
    EXPECT_EQ(theirs.render->materials[5].color, pitch.gm->curColor);
    EXPECT_EQ(theirs.render->materials[1].color, pitch.gm->curColor);
    EXPECT_LT(theirs.transform().forward().z, -0.99f);

    EXPECT_EQ(neutral.game_object().name(), "Helper");
    EXPECT_FALSE(neutral.pTeam);
    EXPECT_EQ(neutral.render->materials[5].color, shirt);
    EXPECT_NEAR(engine::heading_of(neutral.transform().rotation()), 90.0f, 1e-3f);
}

TEST_F(Helper, AnOpponentsHelperInATutorialWearsTheTutorialColour) {
    // Must come before the helper's first frame, on which the shirt colour is chosen.
    pitch.gm->tutorialMode = true;
    Helpers& theirs = add(HelperType::circle, {0.0f, 1.0f, 4.0f}, 0.0f);
    pitch.frames(1);
    EXPECT_EQ(theirs.render->materials[5].color, pitch.gm->TutorialColor);
}

TEST_F(Helper, AForwardHelperPacesBetweenItsStartAndItsFarEndWithPauses) {
    Helpers& helper = add(HelperType::forward, {1.0f, 1.0f, -6.0f});
    // The far end of the line; the other end is the start, z = -6. The helper then walks in z
    // alone and its x stays at 1.
    helper.nextStepZ = -2.0f;
    pitch.frames(1);
    pitch.frames(10);
    // The sign of move tells the leg: -1 on the way out to nextStepZ, +1 on the way back to the
    // start.
    EXPECT_FLOAT_EQ(helper.move, -1.0f) << "on the way to -2";
    EXPECT_TRUE(helper.run);

    // 4 units at 5 units per second: 0.8 s out, a pause of about 1 s, 0.8 s back, a pause, out again.
    pitch.run(0.75);
    EXPECT_GT(position(helper).z, -2.5f);
    pitch.run(0.1);
    EXPECT_NEAR(position(helper).z, -2.0f, 1e-4f);
    EXPECT_FALSE(helper.walk);
    pitch.run(0.7);
    EXPECT_NEAR(position(helper).z, -2.0f, 1e-4f) << "pausing";
    EXPECT_FALSE(helper.run);

    // One pause only, also when float steps stopped it a hair short of the end.
    double walking_back = 0.0;
    // Zero stands for "not yet", which is unambiguous as the world's clock is well past zero here.
    // The 30 frames bound the wait, so a second pause in a row would make the assert below fail.
    // The margin of 0.01 keeps a small float error at the end from passing for a departure.
    for (int i = 0; i < 30 && walking_back == 0.0; ++i) {
        pitch.frames(1);
        if (position(helper).z < -2.01f)
            walking_back = pitch.world.time().time;
    }
    ASSERT_GT(walking_back, 0.0) << "it turns back about 1 s after it arrived";
    EXPECT_FLOAT_EQ(helper.move, 1.0f);
    EXPECT_FLOAT_EQ(helper.newPos.z, -6.0f);

    pitch.run(0.8);
    EXPECT_NEAR(position(helper).z, -6.0f, 1e-4f);
    // Outlasts the pause of about 1 s at the start, so the target has switched back to the far end
    // by now.
    pitch.run(1.5);
    EXPECT_FLOAT_EQ(helper.newPos.z, -2.0f) << "and out again";
    EXPECT_FLOAT_EQ(position(helper).x, 1.0f);
}

TEST_F(Helper, ASideHelperShowsTheDirectionInSide) {
    Helpers& helper = add(HelperType::side, {-2.0f, 1.0f, 4.0f});
    helper.nextStepX = 2.0f;
    pitch.frames(2);
    EXPECT_FLOAT_EQ(helper.side, 1.0f);
    pitch.run(2.0); // 0.8 s out, 1 s pause, then back
    // Turned back at about 1.8 s, it has some 0.2 s of the return leg behind it, roughly one unit
    // from the far end at x = 2.
    EXPECT_FLOAT_EQ(helper.side, -1.0f);
    EXPECT_LT(position(helper).x, 2.0f);
    EXPECT_FLOAT_EQ(position(helper).z, 4.0f);
}

TEST_F(Helper, AForwardHelperWhoseFarEndIsItsStartKeepsPausing) {
    Helpers& helper = add(HelperType::forward, {0.0f, 1.0f, -4.0f});
    // A line of length zero: the helper has arrived as soon as a leg begins, so walk comes on only
    // briefly between two pauses.
    helper.nextStepZ = -4.0f;
    pitch.frames(1);
    int walking = 0;
    for (int i = 0; i < 300; ++i) {
        pitch.frames(1);
        // Adds 1 for a frame with walk set and 0 otherwise, which makes the sum a count of frames.
        walking += helper.walk;
        ASSERT_TRUE(engine::approx_equal(position(helper), {0.0f, 1.0f, -4.0f}));
    }
    EXPECT_LT(walking, 30) << "almost always in a pause";
}

TEST_F(Helper, CircleRadiusAndTheSignOfSpeed) {
    Helpers& big = add(HelperType::circle, {-4.0f, 1.0f, -5.0f}, 2.0f);
    // Above the limit on purpose: the radius is cut to 1.3, as checked below.
    big.radius = 2.5f;
    Helpers& still = add(HelperType::circle, {0.0f, 1.0f, -5.0f}, 0.0f);
    Helpers& backwards = add(HelperType::circle, {4.0f, 1.0f, -5.0f}, -2.0f);
    pitch.frames(1);
    pitch.run(1.0);

    EXPECT_FLOAT_EQ(big.radius, 1.3f);
    EXPECT_TRUE(big.run);
    EXPECT_FALSE(engine::approx_equal(position(big), {-4.0f, 1.0f, -5.0f}));
    EXPECT_FLOAT_EQ(position(big).y, 1.0f);

    EXPECT_TRUE(engine::approx_equal(position(still), {0.0f, 1.0f, -5.0f}));
    EXPECT_FALSE(still.run);
    // A negative speed does not circle the other way: the helper stays on its spot, yet run is
    // set, unlike at speed 0.
    EXPECT_TRUE(engine::approx_equal(position(backwards), {4.0f, 1.0f, -5.0f}));
    EXPECT_TRUE(backwards.run);
}

TEST_F(Helper, ACircleHelperStaysOnOneCircleThroughItsStart) {
    const float speed = 2.0f;
    const glm::vec3 start{0.0f, 1.0f, -6.0f};
    Helpers& helper = add(HelperType::circle, start, speed);
    helper.radius = 1.0f;
    pitch.frames(1);
    // Strides of radius / 20 turning by speed x step: a circle of this radius.
    const float step = pitch.world.time().fixed_delta;
    // Equal strides with equal turns trace a regular polygon, whose corners lie on a circle of
    // radius stride / (2 sin(turn / 2)). With a step of 0.02 s, for example, the turn is 2 x 0.02
    // = 0.04 rad and the circle's radius 0.05 / (2 sin 0.02), about 1.25. The radius field thus
    // sets the stride and is not the radius of the path.
    const float expected = (1.0f / 20.0f) / (2.0f * std::sin(speed * step / 2.0f));
    std::vector<glm::vec2> path{{start.x, start.z}};
    for (int i = 0; i < 240; ++i) {
        pitch.frames(1);
        path.push_back({position(helper).x, position(helper).z});
    }
    // The path holds 241 points, so these are numbers 0, 80 and 160. Neighbouring points would lie
    // almost on one line and give a poor centre.
    const glm::vec2 centre = circumcentre(path.front(), path[path.size() / 3], path[2 * path.size() / 3]);
    for (const glm::vec2& p : path)
        EXPECT_NEAR(glm::distance(p, centre), expected, 0.01f);
    EXPECT_FALSE(helper.fireBallMode);
}

TEST_F(Helper, RandomTargetsStayInTheirSquareAtTheHelpersHeight) {
    Helpers& helper = add(HelperType::randon, {1.0f, 0.5f, -5.0f}, 20.0f);
    // Half the side of the square around the start (1, -5), so x may run from -1 to 3 and z from
    // -7 to -3.
    helper.randomPos = 2.0f;
    pitch.frames(1);
    // Lows start above the square and highs below it, so the first target replaces all four.
    float low_x = 9.0f, high_x = -9.0f, low_z = 9.0f, high_z = -9.0f;
    glm::vec3 last = helper.newPos;
    int targets = 1;
    for (int i = 0; i < 60 * 60; ++i) {
        pitch.frames(1);
        const glm::vec3 target = helper.newPos;
        ASSERT_GE(target.x, -1.0f);
        ASSERT_LE(target.x, 3.0f);
        ASSERT_GE(target.z, -7.0f);
        ASSERT_LE(target.z, -3.0f);
        ASSERT_FLOAT_EQ(target.y, 0.5f);
        ASSERT_EQ(target, helper.randPos);
        low_x = std::min(low_x, target.x);
        high_x = std::max(high_x, target.x);
        low_z = std::min(low_z, target.z);
        high_z = std::max(high_z, target.z);
        // Counts changes of target. An exact comparison will do, because newPos keeps its value
        // until another target is drawn.
        targets += target != last;
        last = target;
    }
    EXPECT_GT(targets, 40) << "a new target after every pause";
    // The extremes have to come within 0.5 of each edge, which a draw from a smaller square, or
    // from one side of the start, would miss.
    EXPECT_LT(low_x, -0.5f);
    EXPECT_GT(high_x, 2.5f);
    EXPECT_LT(low_z, -6.5f);
    EXPECT_GT(high_z, -3.5f);
}

TEST_F(Helper, EveryHelperStandsDuringAGoalSequenceAndWhilePlayIsStopped) {
    Helpers& pacing = add(HelperType::forward, {0.0f, 1.0f, 3.0f});
    pacing.nextStepZ = 8.0f;
    Helpers& circling = add(HelperType::circle, {3.0f, 1.0f, 3.0f}, 2.0f);
    pitch.frames(5);
    for (bool goal : {true, false}) {
        pitch.gm->goal = goal;
        // The opposite of goal, so each pass has just one of the two flags set and shows that it
        // is enough by itself.
        pitch.gm->stopGame = !goal;
        // Taken in each pass before its frames run, so movement is measured under that pass's flag
        // alone.
        const glm::vec3 a = position(pacing), b = position(circling);
        pitch.frames(20);
        EXPECT_TRUE(engine::approx_equal(position(pacing), a));
        EXPECT_TRUE(engine::approx_equal(position(circling), b));
        EXPECT_FALSE(pacing.run);
        EXPECT_FALSE(circling.run);
    }
}

TEST_F(Helper, AnimatorValuesGoOutOnFramesEndingInZero) {
    Helpers& helper = add(HelperType::side, {-2.0f, 1.0f, 4.0f});
    helper.nextStepX = 2.0f;
    // The next frame then ends in 1, so the nine frames below stay short of a send while the
    // helper is already walking.
    pitch.align(10, 1);
    pitch.frames(9);
    EXPECT_FALSE(helper.anim->get_bool("run"));
    pitch.frames(1);
    EXPECT_TRUE(helper.anim->get_bool("run"));
    EXPECT_FLOAT_EQ(helper.anim->get_float("side"), 1.0f);
}

TEST_F(Helper, TheFireballThrowsItForTheRestOfTheLevel) {
    Helpers& helper = add(HelperType::forward, {0.0f, 1.0f, 5.0f});
    helper.nextStepZ = 9.0f;
    pitch.frames(2);
    // Heading 90 turns the ball's forward axis to +x with its up axis still +y, so 50 forward and
    // 30 up give the velocity (50, 30, 0) checked below.
    pitch.ball->transform().set_rotation(engine::heading_rotation(90.0f)); // flying toward +x
    pitch.ball->inEnemy = true;

    helper.FireBall(true);
    EXPECT_TRUE(helper.fireBallMode);
    EXPECT_FALSE(pitch.ball->inEnemy);
    EXPECT_FALSE(helper.coll->enabled());
    EXPECT_FALSE(helper.smoke->active_self());
    EXPECT_FALSE(helper.rb->is_kinematic());
    EXPECT_EQ(helper.anim->pending_triggers("fly"), 1);
    EXPECT_TRUE(engine::approx_equal(helper.rb->velocity(), {50.0f, 30.0f, 0.0f}));

    // Twice the five seconds after which a knocked-out opponent returns, so a helper sharing that
    // recovery would be noticed.
    pitch.run(10.0);
    EXPECT_TRUE(helper.fireBallMode) << "helpers never come back";
    EXPECT_FALSE(helper.run);
}

// Knocked out for good by the fireball or by a blast of its side, a helper is thrown up, comes back down
// onto the pitch at the height it stood at, inside the walls, and rests there for the rest of the level
// with its collider off: it neither sinks through the pitch nor comes back into play.
TEST_F(Helper, AHelperKnockedOutForGoodComesToRestOnThePitchOutOfPlay) {
    for (const bool by_fireball : {true, false}) {
        SCOPED_TRACE(by_fireball ? "the fireball" : "a blast");
        // A fresh pitch for each pass, in place of the fixture's own, so the helper knocked out
        // first cannot affect the second pass.
        test::CharacterPitch field;
        Helpers& helper = field.add_helper(HelperType::circle, {3.0f, 1.0f, 10.0f}, 0.0f);
        helper.rb->set_mass(15.0f); // the body the level templates give a helper
        helper.rb->set_drag(4.0f);
        helper.rb->set_use_gravity(true);
        // Null in the fireball pass; the pointer is used in the blast branch alone.
        Bomba* bomb = by_fireball ? nullptr : &field.add_bomb({1.0f, 0.5f, 6.0f});
        field.frames(2);
        const float standing = helper.transform().position().y;
        if (by_fireball) {
            field.ball->transform().set_rotation(engine::heading_rotation(30.0f)); // toward the end wall
            helper.FireBall(true);
        } else {
            // The bomb is made active first and given a frame; the ball is then put on it to set
            // it off during the frame after the branches.
            bomb->ActivateBomba();
            field.frames(1);
            field.ball->transform().set_position(bomb->transform().position());
        }
        field.frames(1);
        ASSERT_FALSE(helper.rb->is_kinematic()) << "thrown";
        // Starts at the standing height, so the check after the loop fails for a helper that was
        // never lifted. Without it, one that stayed on its spot would pass the height and wall
        // checks.
        float highest = standing;
        for (int frame = 0; frame < 30 * 60; ++frame) {
            field.frames(1);
            const glm::vec3 p = helper.transform().position();
            ASSERT_GE(p.y, standing - 0.01f) << "under the pitch, frame " << frame;
            ASSERT_LE(std::abs(p.x), 7.5f) << "frame " << frame;
            ASSERT_LE(std::abs(p.z), 15.0f) << "frame " << frame;
            highest = std::max(highest, p.y);
        }
        EXPECT_GT(highest, standing + 0.05f) << "thrown into the air";
        EXPECT_NEAR(helper.transform().position().y, standing, 0.01f) << "at rest on the pitch";
        // A small remaining speed is allowed, as a body resting under gravity need not read
        // exactly zero.
        EXPECT_LT(glm::length(helper.rb->velocity()), 0.5f);
        EXPECT_FALSE(helper.coll->enabled()) << "out of play";
    }
}

} // namespace

// The pacing helpers of the shipped templates: each end of the line makes one pause, then the helper walks
// the line back. A helper that stopped a hair short of an end and took it for no end would creep onto it
// and pause a second time, a hair from where it paused first.
TEST(ShippedHelpers, EveryPacingHelperPausesOnceAtEachEnd) {
    const test::GameAssets assets;
    int pacing = 0;
    for (std::size_t i = 0; i < assets.files("levels").size(); ++i) {
        test::ShippedGame game({{"tutNum", 5}, {"lvlCount", static_cast<int>(i)}});
        SCOPED_TRACE(game.levels().currentLvl->name());
        std::vector<Helpers*> helpers;
        for (Helpers* helper : game.world.find_objects_of_type<Helpers>())
            if (helper->helperType == HelperType::forward || helper->helperType == HelperType::side)
                helpers.push_back(helper);
        if (helpers.empty())
            continue;
        pacing += static_cast<int>(helpers.size());
        game.kick_off();
        // Empty until a helper's first pause, which therefore has no earlier one to be compared
        // with.
        std::vector<std::optional<glm::vec3>> last_pause(helpers.size());
        std::vector<bool> walking(helpers.size(), true);
        std::vector<int> pauses(helpers.size(), 0);
        for (int frame = 0; frame < 12 * 60; ++frame) {
            game.world.tick();
            for (std::size_t h = 0; h < helpers.size(); ++h) {
                const Helpers& helper = *helpers[h];
                // True on the one frame where walking turns into standing, so a pause is counted
                // once however long it lasts.
                if (walking[h] && !helper.walk) {
                    const glm::vec3 at = helper.transform().position();
                    if (last_pause[h]) {
                        // Two pauses in a row have to be at different ends. A stop a hair short of
                        // an end, followed by a creep onto it, would give two pauses less than
                        // 0.05 apart.
                        EXPECT_GT(glm::distance(at, *last_pause[h]), 0.05f)
                            << helper.game_object().name() << " paused twice at " << at.x << ", " << at.z;
                    }
                    last_pause[h] = at;
                    ++pauses[h];
                }
                // Updated after the comparison, so that on the next tick it holds the state of the
                // frame before.
                walking[h] = helper.walk;
            }
        }
        for (int count : pauses)
            EXPECT_GE(count, 2) << "it paces to and fro";
    }
    // Keeps the test from passing empty if the shipped levels held no forward or side helpers, or
    // the filter above missed them.
    EXPECT_GE(pacing, 8);
}
