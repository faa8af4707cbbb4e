/*
 * Boils the live world down to one Glance, which MatchTally then compares with the frame before.
 * The score, clock and result come from the match controller, and the rest from the ball and a
 * search for bombs, portals and helpers. It is meant to be called after the world's tick, once a
 * frame.
 */
#include "app/PlaytestProbe.hpp"

#include "app/ArenaWatch.hpp"
#include "game/ball/Ball.hpp"
#include "game/characters/Helpers.hpp"
#include "game/match/GameManager.hpp"
#include "game/props/Bomba.hpp"
#include "game/props/Portal.hpp"
#include "platform/core/World.hpp"

#include <cmath>

namespace {

// The ball counts as come to a helper within this distance of it on the pitch (a helper's box is about a
// unit across, the ball 0.7).
constexpr float helper_reach = 1.2f;

// Height counts as well, so a ball too high or too low is off the pitch even between its side
// lines.
bool on_pitch(const glm::vec3& p) {
    return std::abs(p.x) <= ArenaWatch::half_width && std::abs(p.z) <= ArenaWatch::half_length &&
           p.y >= ArenaWatch::lowest && p.y <= ArenaWatch::highest;
}

} // namespace

Glance glance_at(engine::World& world) {
    Glance glance;
    const GameManager* match = GameManager::instance.get();
    // The default Glance is neither playing nor over, so before kick-off the tally counts nothing
    // from it.
    if (!match || !match->ball)
        return glance;
    const Ball& ball = *match->ball;
    glance.playing = !match->stopGame && !match->goal && !match->matchOver;
    glance.over = match->matchOver;
    glance.player_won = match->playerWin;
    glance.player_goals = match->scorePlayer;
    glance.enemy_goals = match->scoreEnemy;
    glance.clock = match->minEnd ? match->secTime : match->currenttime;
    const glm::vec3 at = ball.transform().position();
    glance.ball_on_pitch = on_pitch(at);
    // This is how many blasts show now, not how many there have been; the tally counts the rises.
    for (const Bomba* bomb : world.find_objects_of_type<Bomba>())
        glance.bombs_set_off += bomb->explosionVFX && bomb->explosionVFX->active_self() ? 1 : 0;
    glance.fireball = ball.fireBall;
    glance.player_threw = ball.hitPlayer;
    for (const Portal* portal : world.find_objects_of_type<Portal>())
        glance.portal_sends += portal->exit ? 1 : 0;
    for (const Helpers* helper : world.find_objects_of_type<Helpers>()) {
        const glm::vec3 h = helper->transform().position();
        // Height is left out: a ball 0.9 and 0.7 away along the two axes is at 1.14, within reach.
        if (std::hypot(h.x - at.x, h.z - at.z) < helper_reach)
            glance.ball_at_helper = true;
    }
    return glance;
}
