// Portal pairs: the ball's passage, the arrival that is not sent back, one-way links, and objects that
// are not the ball.

#include "game/props/Portal.hpp"

#include "game/support/BallPitch.hpp"

#include <gtest/gtest.h>

using test::BallPitch;

namespace {

// Two linked portals: A on the player's half, B on the opponent's half turned to heading `exitHeading`.
struct PortalPitch : BallPitch {
    explicit PortalPitch(float exitHeading = 90.0f) {
        a = &portal("PortalA", {0, 0, -2}, 0.0f);
        b = &portal("PortalB", {-4, 0, 6}, exitHeading);
        a->port = b;
        b->port = a;
    }
    Portal& portal(const std::string& name, glm::vec3 at, float heading) {
        engine::GameObject& object = volume(name, "Portal", at, {1.5f, 2, 1.5f});
        object.transform().set_rotation(engine::heading_rotation(heading));
        auto& p = object.add_component<Portal>();
        p.coll = object.get_component<engine::BoxCollider>();
        return p;
    }
    bool near(const Portal& p) const { return glm::distance(position(), p.transform().position()) < 1.0f; }
    Portal* a = nullptr;
    Portal* b = nullptr;
};

} // namespace

TEST(Portal, SendsTheBallToTheLinkedPortalFacingAsThatPortalFaces) {
    PortalPitch pitch(90.0f);
    pitch.fly({0, 0, -5}, 0.0f); // straight into A at heading 0
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.near(*pitch.b); }, 40));
    EXPECT_NEAR(pitch.heading(), 90.0f, 1e-3f); // B's facing, whatever it arrived with
    EXPECT_TRUE(pitch.b->exit);
    EXPECT_FALSE(pitch.a->exit);
    EXPECT_TRUE(pitch.a->activ);
    EXPECT_EQ(pitch.ball->speed, pitch.ball->startSpeed); // speed and state unchanged

    // It flies out of B along B's facing and B opens again.
    ASSERT_TRUE(pitch.steps_until([&] { return !pitch.b->exit; }, 40));
    EXPECT_TRUE(pitch.b->activ);
    EXPECT_GT(pitch.position().x, -3.0f);
    EXPECT_NEAR(pitch.position().z, 6.0f, 1e-4f);
}

// The ball is put at the partner's position, its height included, and then flies on: a thrown ball
// climbs back to its flight height from there.
TEST(Portal, TheBallComesOutAtThePartnersPositionThenClimbsBackToItsFlightHeight) {
    PortalPitch pitch;
    for (Portal* portal : {pitch.a, pitch.b}) { // raised as in the levels, their middles below the ball
        const glm::vec3 at = portal->transform().position();
        portal->transform().set_position({at.x, 1.0f, at.z});
    }
    pitch.fly({0, 1.5f, -5}, 0.0f);
    pitch.ball->hitBall = true;
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.b->exit; }, 40));
    EXPECT_NEAR(glm::distance(pitch.position(), pitch.b->transform().position()), 0.0f, 1e-5f);
    float height = pitch.position().y;
    for (int i = 0; i < 10; ++i) {
        pitch.steps(1);
        EXPECT_GT(pitch.position().y, height) << "step " << i;
        height = pitch.position().y;
    }
    EXPECT_NEAR(height, 1.5f, 0.01f);
}

TEST(Portal, TheArrivalIsNotSentBackHoweverLongItStays) {
    PortalPitch pitch;
    pitch.fly({0, 0, -5}, 0.0f);
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.near(*pitch.b); }, 40));
    pitch.ball->speed = 0.0f;
    pitch.ball->goal = true; // keeps the free ball's speed at 0
    pitch.steps(50);
    EXPECT_TRUE(pitch.near(*pitch.b));
    EXPECT_TRUE(pitch.b->exit);
}

TEST(Portal, ABallEnteringTheArrivalPortalFromThePitchIsSentOnOneWay) {
    PortalPitch pitch;
    Portal& c = pitch.portal("PortalC", {5, 0, -10}, 180.0f);
    pitch.b->port = &c; // B sends to C, and C nowhere
    pitch.fly({-4, 0, 3}, 0.0f);
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.near(c); }, 40));
    EXPECT_NEAR(std::abs(pitch.heading()), 180.0f, 1e-3f);
    EXPECT_TRUE(c.exit);
    EXPECT_FALSE(pitch.a->exit);
}

TEST(Portal, AnythingButTheBallPassesThrough) {
    PortalPitch pitch;
    engine::GameObject& runner = pitch.world.create_object("Runner");
    runner.set_tag("Player");
    runner.add_component<engine::BoxCollider>().set_size({0.5f, 0.5f, 0.5f});
    runner.add_component<engine::Rigidbody>().set_kinematic(true);
    runner.transform().set_position({0, 0, -2}); // inside A
    pitch.steps(3);
    EXPECT_EQ(runner.transform().position(), glm::vec3(0, 0, -2));
    EXPECT_FALSE(pitch.b->exit);
    EXPECT_FALSE(pitch.a->activ);
}

TEST(Portal, APassageLogsPortalForEachVolumeAndPausesTheTrail) {
    PortalPitch pitch;
    pitch.fly({0, 0, -5}, 0.0f);
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.ball->pTrail; }, 40));
    const double entered = pitch.world.time().time;
    EXPECT_FALSE(pitch.trail->enabled());
    ASSERT_TRUE(pitch.steps_until([&] { return pitch.trail->enabled(); }, 40));
    // The second entry, into B a step after the jump, started a second pause; the first one to end
    // brings the trail back.
    EXPECT_NEAR(pitch.world.time().time - entered, 0.1, 0.021);
    EXPECT_EQ(pitch.game_log(), (std::vector<std::string>{"Portal", "Portal"}));
}
