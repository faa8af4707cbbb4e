// Bombs: dormant until the wave, set off by the ball, throwing the characters of their half, and every
// other bomb of the match dormant for good after a blast.

#include "game/support/CharacterPitch.hpp"

#include <gtest/gtest.h>

namespace {

class Bomb : public ::testing::Test {
protected:
    void SetUp() override {
        player = &pitch.add_player({0.0f, 1.0f, -8.0f});
        enemy = &pitch.add_enemy({0.0f, 1.0f, 6.0f});
        mine = &pitch.add_helper(HelperType::circle, {-3.0f, 1.0f, -4.0f}, 0.0f);
        theirs = &pitch.add_helper(HelperType::circle, {3.0f, 1.0f, 4.0f}, 0.0f);
        pitch.frames(1);
    }
    // Arms the bomb and rolls the ball into it; the blast comes in the physics step of the next frame.
    void set_off(Bomba& bomb) {
        bomb.ActivateBomba();
        pitch.frames(1);
        pitch.ball->transform().set_position(bomb.transform().position());
        pitch.world.log().take_recent();
        pitch.frames(1);
    }
    static bool thrown(const engine::Rigidbody* body) { return !body->is_kinematic(); }
    // Gives `body` the template's mass, drag and gravity, sets off a bomb at `at` and watches the flight.
    void throw_and_land(engine::Rigidbody& body, const bool& out, glm::vec3 at, bool gravity, float drag) {
        body.set_mass(15.0f);
        body.set_drag(drag);
        body.set_use_gravity(gravity);
        Bomba& bomb = pitch.add_bomb(at);
        pitch.frames(1);
        const float standing = body.transform().position().y;
        set_off(bomb);
        ASSERT_TRUE(out);
        float highest = standing;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            pitch.frames(1);
            const glm::vec3 p = body.transform().position();
            ASSERT_GE(p.y, standing - 1e-3f) << "under the pitch, frame " << frame;
            ASSERT_LE(std::abs(p.x), 7.5f);
            ASSERT_LE(std::abs(p.z), 15.0f);
            highest = std::max(highest, p.y);
        }
        ASSERT_TRUE(out);
        EXPECT_GT(highest, standing + 0.1f) << "thrown into the air";
        EXPECT_NEAR(body.transform().position().y, standing, 1e-3f) << "back down on the pitch";
    }

    test::CharacterPitch pitch;
    PlayerController* player = nullptr;
    EnemyController* enemy = nullptr;
    Helpers* mine = nullptr;
    Helpers* theirs = nullptr;
};

TEST_F(Bomb, ABombStartsDormantAndSetsTheCatchCounter) {
    Bomba& bomb = pitch.add_bomb({0.0f, 0.5f, -4.0f});
    bomb.caughtBalls = 4;
    pitch.frames(1);
    EXPECT_FALSE(bomb.Mesh->active_self());
    EXPECT_FALSE(bomb.sColl->enabled());
    EXPECT_TRUE(bomb.rb->is_kinematic());
    EXPECT_EQ(pitch.gm->bombaBalls, 5);
}

TEST_F(Bomb, TheBombCreatedLastSetsTheCounter) {
    pitch.add_bomb({-2.0f, 0.5f, -4.0f}).caughtBalls = 2;
    pitch.add_bomb({2.0f, 0.5f, 4.0f}).caughtBalls = 7;
    pitch.frames(1);
    EXPECT_EQ(pitch.gm->bombaBalls, 8);
}

TEST_F(Bomb, TheBallPassingADormantBombCausesNothing) {
    Bomba& bomb = pitch.add_bomb({0.0f, 0.5f, -4.0f});
    pitch.frames(1);
    pitch.ball->transform().set_position(bomb.transform().position());
    pitch.frames(3);
    EXPECT_FALSE(pitch.gm->BOOM);
    EXPECT_FALSE(player->outThis);
    EXPECT_FALSE(bomb.game_object().destroyed());
}

TEST_F(Bomb, ABombOnThePlayersHalfThrowsOnlyThePlayersSide) {
    Bomba& bomb = pitch.add_bomb({0.0f, 0.5f, -3.0f});
    pitch.frames(1);
    const glm::vec3 player_at = player->transform().position();
    set_off(bomb);

    EXPECT_TRUE(bomb.playerSide);
    EXPECT_TRUE(pitch.gm->BOOM);
    EXPECT_TRUE(player->outThis);
    EXPECT_TRUE(pitch.gm->playerOut);
    EXPECT_TRUE(engine::approx_equal(player->fireballExpPos, player_at));
    EXPECT_FALSE(player->smoke->active_self());
    EXPECT_FALSE(player->bColl->enabled());
    EXPECT_EQ(player->anim->pending_triggers("fly"), 1);
    EXPECT_TRUE(thrown(player->rb));

    EXPECT_FALSE(mine->enabled()) << "the player's helper is out for good";
    EXPECT_FALSE(mine->smoke->active_self());
    EXPECT_FALSE(mine->coll->enabled());
    EXPECT_TRUE(thrown(mine->rb));
    EXPECT_EQ(mine->anim->pending_triggers("fly"), 1);

    // Inside the sphere, but on the other side.
    EXPECT_FALSE(enemy->outThis);
    EXPECT_TRUE(enemy->bColl->enabled());
    EXPECT_FALSE(thrown(enemy->rb));
    EXPECT_TRUE(theirs->enabled());
    EXPECT_TRUE(theirs->coll->enabled());
    EXPECT_FALSE(thrown(theirs->rb));

    EXPECT_FALSE(bomb.Mesh->active_self());
    EXPECT_TRUE(bomb.explosionVFX->active_self());
}

TEST_F(Bomb, ABombOnTheCentreLineCountsAsTheOpponentsSide) {
    Bomba& bomb = pitch.add_bomb({1.0f, 0.5f, 0.0f});
    pitch.frames(1);
    const glm::vec3 enemy_at = enemy->transform().position();
    set_off(bomb);

    EXPECT_FALSE(bomb.playerSide);
    EXPECT_TRUE(enemy->outThis);
    EXPECT_TRUE(enemy->boom);
    EXPECT_TRUE(engine::approx_equal(enemy->fireballExpPos, enemy_at));
    EXPECT_FALSE(enemy->bColl->enabled());
    EXPECT_FALSE(enemy->smoke->active_self());
    EXPECT_EQ(enemy->anim->pending_triggers("fly"), 1);
    EXPECT_FALSE(theirs->enabled());

    EXPECT_FALSE(player->outThis);
    EXPECT_FALSE(pitch.gm->playerOut);
    EXPECT_TRUE(mine->enabled());
}

TEST_F(Bomb, ThePlayerThrownByABlastComesBackWhereItStoodFiveSecondsLater) {
    Bomba& mine_side = pitch.add_bomb({0.0f, 0.5f, -3.0f});
    pitch.frames(1);
    const glm::vec3 player_at = player->transform().position();
    set_off(mine_side);
    pitch.run(1.0);
    ASSERT_TRUE(player->outThis);
    EXPECT_FALSE(engine::approx_equal(player->transform().position(), player_at)) << "in the air";

    pitch.run(4.1);
    EXPECT_FALSE(player->outThis);
    EXPECT_TRUE(engine::approx_equal(player->transform().position(), player_at));
    EXPECT_TRUE(player->rb->is_kinematic());
    EXPECT_TRUE(player->bColl->enabled());
    EXPECT_TRUE(player->smoke->active_self());
    EXPECT_FALSE(pitch.gm->playerOut);
    EXPECT_FALSE(mine->enabled()) << "helpers stay out";
}

// Thrown with the body the level templates give it (the player's falls, the opponent's goes without
// gravity in play), a character flies up, comes back down onto the pitch where it stood and stays there,
// inside the walls, until it is back on its feet: it neither sinks through the pitch nor hovers. The
// bombs stand far out, where the push alone would carry it past the end wall.
TEST_F(Bomb, AThrownPlayerFliesAndComesBackDownOntoThePitchInsideTheWalls) {
    throw_and_land(*player->rb, player->outThis, {6.0f, 1.0f, -12.0f}, true, 4.0f);
}
TEST_F(Bomb, AThrownOpponentFliesAndComesBackDownOntoThePitchInsideTheWalls) {
    throw_and_land(*enemy->rb, enemy->outThis, {-4.0f, 1.0f, 12.0f}, false, 3.0f);
}

TEST_F(Bomb, AFireballKnockOutOfTheOpponentAlsoDisarmsEveryBomb) {
    Bomba& bomb = pitch.add_bomb({2.0f, 0.5f, 4.0f});
    pitch.frames(1);
    bomb.ActivateBomba();
    pitch.gm->bombas = {&bomb};
    enemy->FireBall(true);
    pitch.world.log().take_recent();
    pitch.frames(2);
    EXPECT_TRUE(pitch.gm->BOOM);
    EXPECT_FALSE(bomb.Mesh->active_self());
    EXPECT_FALSE(bomb.sColl->enabled());
    EXPECT_TRUE(pitch.gm->bombas.empty());
    EXPECT_EQ(pitch.log_count("DISABLE BOMB"), 2);
}

TEST_F(Bomb, OneImpulseForTheWholeBlastFromTheOriginThroughTheBomb) {
    Bomba& bomb = pitch.add_bomb({2.0f, 0.5f, -6.0f});
    bomb.power = 10.0f;
    pitch.frames(1);
    set_off(bomb);
    // Every body weighs 1 kg and flies without gravity here: the velocity is the impulse, written back by
    // the physics step that followed the blast. (The knocked-out player and helper fall all the same:
    // only their height's speed has changed since.)
    pitch.frames(1);
    for (const engine::Rigidbody* body : {player->rb, mine->rb}) {
        const glm::vec3 thrown = body->velocity();
        EXPECT_TRUE(engine::approx_equal({thrown.x, 25.0f, thrown.z}, {100.0f, 25.0f, -300.0f}));
    }
}

TEST_F(Bomb, TheRadiusLimitsTheBlast) {
    Bomba& bomb = pitch.add_bomb({-3.0f, 0.5f, -3.0f}, 3.0f);
    pitch.frames(1);
    set_off(bomb);
    EXPECT_FALSE(mine->enabled()) << "1.1 away";
    EXPECT_FALSE(player->outThis) << "about 5.9 away";
}

TEST_F(Bomb, AfterABlastEveryOtherBombGoesDormantForGood) {
    Bomba& first = pitch.add_bomb({-2.0f, 0.5f, -4.0f});
    Bomba& second = pitch.add_bomb({2.0f, 0.5f, 4.0f});
    Bomba& third = pitch.add_bomb({5.0f, 0.5f, -10.0f});
    pitch.frames(1);
    second.ActivateBomba();
    third.ActivateBomba();
    pitch.gm->bombas = {&first, &second, &third};
    set_off(first);

    pitch.frames(1);
    EXPECT_FALSE(second.Mesh->active_self());
    EXPECT_FALSE(second.sColl->enabled());
    EXPECT_FALSE(third.Mesh->active_self());
    EXPECT_TRUE(pitch.gm->bombas.empty());

    pitch.world.log().take_recent();
    pitch.gm->bombas = {&second, &third}; // the wave cannot arm them again
    pitch.frames(3);
    EXPECT_TRUE(pitch.gm->bombas.empty());
    // Each of the three (the exploded one until it is gone) on each frame.
    EXPECT_EQ(pitch.log_count("DISABLE BOMB"), 9);
}

TEST_F(Bomb, TheExplodedBombIsGoneOneSecondAfterTheBlast) {
    Bomba& bomb = pitch.add_bomb({0.0f, 0.5f, -3.0f});
    pitch.frames(1);
    const engine::Ref<engine::GameObject> object(bomb.game_object());
    pitch.gm->bombas = {&bomb};
    set_off(bomb);
    pitch.run(0.95);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->find_child("Explosion")->active_self());
    pitch.run(0.1);
    EXPECT_FALSE(object);
    EXPECT_TRUE(pitch.gm->bombas.empty());
}

TEST_F(Bomb, ActivateBombaSkipsMissingParts) {
    engine::World world;
    auto& bomb = world.create_object("Bomb").add_component<Bomba>();
    bomb.ActivateBomba();
    bomb.DisableBomba();
    bomb.Mesh = &world.create_object("Mesh");
    bomb.Mesh->set_active(false);
    bomb.ActivateBomba();
    EXPECT_TRUE(bomb.Mesh->active_self());
}

} // namespace
