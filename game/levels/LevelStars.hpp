#pragma once
// Stars and bests of a won level. A won level earns one star, one more when its part 2 was won without
// conceding a goal, and one more when both parts together took under `fast_win_seconds` of play (the
// clock running: countdowns, pauses and result panels do not count). The best stars and the fastest win
// of every level number are kept in the store beside the progress, under keys of their own
// (docs/levels.md lists them): `stars_N` the best stars, `bestWin_N` the fastest win in tenths of a
// second. Absent, or 0, reads as no stars and no timed win; a damaged value reads as the nearest sound
// one. None of it moves the progress.

#include <string>

namespace engine {
class Prefs;
} // namespace engine

namespace level_stars {

inline constexpr int max_stars = 3;
inline constexpr float fast_win_seconds = 60.0f;

// The play of one won level.
struct LevelPlay {
    float part1_seconds = -1.0f; // below 0: unknown (part 1 was won before a restart or a quit)
    float part2_seconds = 0.0f;
    int part2_conceded = 0;
};

// The level's best: stars 0 to 3; tenths 0 while no timed win is kept.
struct Best {
    int stars = 0;
    int tenths = 0;
};

// What one won level earned and what the store keeps after it.
struct Outcome {
    int stars = 1;
    int tenths = 0;        // this win, in tenths of a second; 0 when part 1's time is unknown
    Best best;             // after this win
    bool new_best = false; // the level had been won before and this win beats its stars or its time
};

int earned(const LevelPlay& play);
std::string stars_key(int level);
std::string time_key(int level);
Best read_best(const engine::Prefs& prefs, int level);
// Keeps this win's stars and time where they beat the level's best.
Outcome record_win(engine::Prefs& prefs, int level, const LevelPlay& play);
// Every level's stars and time back to none (reset progress).
void clear_all(engine::Prefs& prefs);
// "0:41.3"
std::string format_tenths(int tenths);

} // namespace level_stars
