#pragma once
// The counts of `rebound playtest`: what one autoplay match on a template did, read off the match frame
// by frame, and the sum of many matches. Counting knows nothing of the game's objects: a probe turns each
// frame into a Glance, so the counts can be checked against a scripted run of glances.

#include <cstdint>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

// What a frame of a match shows.
struct Glance {
    bool playing = false; // the ball is in play (kick-off given, no goal sequence, not ended)
    bool over = false;    // the match has its result
    bool player_won = false;
    int player_goals = 0;
    int enemy_goals = 0;
    float clock = 60.0f; // seconds left; 0 and below once it has run out
    bool ball_on_pitch = true;
    int portal_sends = 0;  // portals holding a ball they have just sent on
    int bombs_set_off = 0; // bombs showing their blast (a set-off bomb goes a second later)
    bool fireball = false; // the ball is a fireball
    bool ball_at_helper = false;
    bool player_threw = false; // the player's character held the ball last (its throw is in flight)
};

// One match, or the sum of several.
struct MatchCounts {
    int matches = 0;
    int player_wins = 0;
    int enemy_wins = 0;
    int player_goals = 0;
    int enemy_goals = 0;
    double seconds_played = 0.0;        // from kick-off to the result, in all
    int ties_past_zero = 0;             // matches still tied when the clock ran out
    int stalemates = 0;                 // matches with 60 s of play and no goal
    int balls_off = 0;                  // times the ball left the pitch
    int portals = 0;                    // times a portal sent the ball on
    int bombs = 0;                      // bombs set off
    int fireballs = 0;                  // throws as a fireball
    int helpers = 0;                    // times the ball came to a helper
    int enemy_openings = 0;             // matches in which the opponent scored with a shot of its own
    int turned_back = 0;                // goals against the player off the player's own throw
    double enemy_opening_seconds = 0.0; // seconds of play before the opponent's first goal, in all
    double slowest_enemy_opening = 0.0; // the longest of them

    MatchCounts& operator+=(const MatchCounts& other);
    double mean_seconds() const { return matches ? seconds_played / matches : 0.0; }
    double mean_enemy_opening() const {
        return enemy_openings ? enemy_opening_seconds / enemy_openings : 0.0;
    }
    nlohmann::json to_json() const;
    static MatchCounts from_json(const nlohmann::json& json);
};

// Follows one match, frame by frame.
class MatchTally {
public:
    static constexpr double stalemate_seconds = 60.0;

    // One frame of `seconds`.
    void see(const Glance& glance, double seconds);
    bool over() const { return m_counts.matches > 0; }
    const MatchCounts& counts() const { return m_counts; }

private:
    MatchCounts m_counts;
    Glance m_last;
    bool m_started = false;    // kick-off seen
    double m_since_goal = 0.0; // seconds of play since kick-off or the last goal
    bool m_stalemate = false;
    bool m_tie_past_zero = false;
};
