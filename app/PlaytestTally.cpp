/*
 * Turns a run of glances into the counts of one match, and adds up, writes and reads such counts.
 * MatchTally::see compares each glance with the last one and counts changes, so a state that lasts
 * many frames is counted once. The sum and both JSON directions walk the same table of
 * whole-number counts.
 */
#include "app/PlaytestTally.hpp"

#include <algorithm>
#include <utility>

namespace {

// The whole-number counts by the names JSON gives them.
constexpr std::pair<const char*, int MatchCounts::*> whole_counts[] = {
    {"matches", &MatchCounts::matches},
    {"playerWins", &MatchCounts::player_wins},
    {"enemyWins", &MatchCounts::enemy_wins},
    {"playerGoals", &MatchCounts::player_goals},
    {"enemyGoals", &MatchCounts::enemy_goals},
    {"tiesPastZero", &MatchCounts::ties_past_zero},
    {"stalemates", &MatchCounts::stalemates},
    {"ballsOff", &MatchCounts::balls_off},
    {"portals", &MatchCounts::portals},
    {"bombs", &MatchCounts::bombs},
    {"fireballs", &MatchCounts::fireballs},
    {"helpers", &MatchCounts::helpers},
    {"enemyOpenings", &MatchCounts::enemy_openings},
    {"turnedBack", &MatchCounts::turned_back},
};

} // namespace

MatchCounts& MatchCounts::operator+=(const MatchCounts& other) {
    // A whole-number count missing from the table would be lost here and in the JSON between child
    // and parent.
    for (const auto& [name, count] : whole_counts)
        this->*count += other.*count;
    seconds_played += other.seconds_played;
    enemy_opening_seconds += other.enemy_opening_seconds;
    // The longest opening is a maximum, not a sum: rows with 12 s and 20 s merge to 20 s.
    slowest_enemy_opening = std::max(slowest_enemy_opening, other.slowest_enemy_opening);
    return *this;
}

nlohmann::json MatchCounts::to_json() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, count] : whole_counts)
        out[name] = this->*count;
    out["secondsPlayed"] = seconds_played;
    out["enemyOpeningSeconds"] = enemy_opening_seconds;
    out["slowestEnemyOpening"] = slowest_enemy_opening;
    return out;
}

MatchCounts MatchCounts::from_json(const nlohmann::json& json) {
    MatchCounts counts;
    // A key that is absent reads as 0.
    for (const auto& [name, count] : whole_counts)
        counts.*count = json.value(name, 0);
    counts.seconds_played = json.value("secondsPlayed", 0.0);
    counts.enemy_opening_seconds = json.value("enemyOpeningSeconds", 0.0);
    counts.slowest_enemy_opening = json.value("slowestEnemyOpening", 0.0);
    return counts;
}

void MatchTally::see(const Glance& glance, double seconds) {
    // Frames after the result are ignored, so a win is counted once.
    if (over())
        return;
    if (glance.playing)
        m_started = true;
    // Until the first frame in play a glance is only remembered, so nothing before kick-off is
    // counted.
    if (!m_started) {
        m_last = glance;
        return;
    }
    MatchCounts& c = m_counts;
    if (glance.player_goals > m_last.player_goals || glance.enemy_goals > m_last.enemy_goals)
        m_since_goal = 0.0;
    // A goal against the player counts as the opponent's only when the opponent shot the ball: the
    // player's own throw turned back into its goal by a block or a spinner is not the opponent attacking.
    // Who held the ball last is read off the frame before the goal, while the ball was still in play.
    if (glance.enemy_goals > m_last.enemy_goals) {
        if (m_last.player_threw)
            c.turned_back += glance.enemy_goals - m_last.enemy_goals;
        else if (!c.enemy_openings) {
            // Only the first such goal counts. With goals at 12 s and 30 s of play the opening
            // stays at 12 s.
            c.enemy_openings = 1;
            c.enemy_opening_seconds = c.slowest_enemy_opening = c.seconds_played;
        }
    }
    c.player_goals = glance.player_goals;
    c.enemy_goals = glance.enemy_goals;
    if (glance.playing) {
        c.seconds_played += seconds;
        m_since_goal += seconds;
        // The flag limits this to one stalemate a match, even if a goal restarts the count and
        // another 60 s pass.
        if (m_since_goal >= stalemate_seconds && !m_stalemate) {
            m_stalemate = true;
            ++c.stalemates;
        }
        if (glance.clock <= 0.0f && glance.player_goals == glance.enemy_goals && !m_tie_past_zero) {
            m_tie_past_zero = true;
            ++c.ties_past_zero;
        }
    }
    // A ball that stays off for 40 frames counts once, on the first of them.
    if (!glance.ball_on_pitch && m_last.ball_on_pitch)
        ++c.balls_off;
    // Only rises add: 0, 1, 1, 0, 1 over five frames makes two sends.
    if (glance.portal_sends > m_last.portal_sends)
        c.portals += glance.portal_sends - m_last.portal_sends;
    if (glance.bombs_set_off > m_last.bombs_set_off)
        c.bombs += glance.bombs_set_off - m_last.bombs_set_off;
    if (glance.fireball && !m_last.fireball)
        ++c.fireballs;
    if (glance.ball_at_helper && !m_last.ball_at_helper)
        ++c.helpers;
    if (glance.over) {
        // This also makes over() true, which ends the counting.
        c.matches = 1;
        ++(glance.player_won ? c.player_wins : c.enemy_wins);
    }
    m_last = glance;
}
