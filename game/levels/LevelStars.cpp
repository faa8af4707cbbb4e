/*
 * Rates a won level and keeps its best stars and fastest win in the prefs store. record_win reads
 * the old best, rates the win through earned and tenths_of, then writes only the values that
 * improve. Times are rounded once, in tenths_of, and compared and stored as whole tenths.
 */
#include "game/levels/LevelStars.hpp"

#include "platform/storage/Prefs.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace level_stars {

namespace {

constexpr std::string_view stars_prefix = "stars_";
constexpr std::string_view time_prefix = "bestWin_";

// A win's time in tenths, at least 1 so that a kept time never reads as "none"; 0 when unknown.
int tenths_of(const LevelPlay& play) {
    if (play.part1_seconds < 0.0f)
        return 0;
    const float total = play.part1_seconds + std::max(play.part2_seconds, 0.0f);
    return std::max(1, static_cast<int>(std::lround(total * 10.0f)));
}

} // namespace

int earned(const LevelPlay& play) {
    int stars = 1;
    if (play.part2_conceded == 0)
        ++stars;
    const int tenths = tenths_of(play);
    // Compared in rounded tenths, so the star agrees with the formatted time: 59.94 s is 599 and
    // earns it, 59.96 s is 600, reads 1:00.0 and does not.
    if (tenths > 0 && tenths < static_cast<int>(fast_win_seconds * 10.0f))
        ++stars;
    return stars;
}

std::string stars_key(int level) {
    return std::string(stars_prefix) + std::to_string(level);
}

std::string time_key(int level) {
    return std::string(time_prefix) + std::to_string(level);
}

Best read_best(const engine::Prefs& prefs, int level) {
    Best best;
    best.stars = std::clamp(prefs.get_int(stars_key(level), 0), 0, max_stars);
    best.tenths = std::max(prefs.get_int(time_key(level), 0), 0);
    return best;
}

Outcome record_win(engine::Prefs& prefs, int level, const LevelPlay& play) {
    const Best before = read_best(prefs, level);
    Outcome outcome;
    outcome.stars = earned(play);
    outcome.tenths = tenths_of(play);
    outcome.best = before;
    const bool more_stars = outcome.stars > before.stars;
    // A kept 0 means no time yet, so the first timed win counts as faster; an untimed win never
    // replaces a kept time.
    const bool faster = outcome.tenths > 0 && (before.tenths == 0 || outcome.tenths < before.tenths);
    if (more_stars) {
        outcome.best.stars = outcome.stars;
        prefs.set_int(stars_key(level), outcome.stars);
    }
    if (faster) {
        outcome.best.tenths = outcome.tenths;
        prefs.set_int(time_key(level), outcome.tenths);
    }
    // Uses the state before this win: a first win is stored, as one star beats none, but is no new
    // best.
    const bool won_before = before.stars > 0;
    outcome.new_best = won_before && (more_stars || faster);
    return outcome;
}

void clear_all(engine::Prefs& prefs) {
    std::vector<std::string> kept;
    for (const auto& [key, value] : prefs.entries()) {
        const std::string_view name = key;
        if (value != 0 && (name.starts_with(stars_prefix) || name.starts_with(time_prefix)))
            kept.push_back(key);
    }
    // Zeroed only after the walk, so the entries do not change while they are being read.
    for (const std::string& key : kept)
        prefs.set_int(key, 0);
}

std::string format_tenths(int tenths) {
    // 605 splits into 1 minute, 0 seconds and 5 tenths: 1:00.5.
    const int minutes = tenths / 600;
    const int rest = tenths % 600;
    const int seconds = rest / 10;
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds) + "." +
           std::to_string(rest % 10);
}

} // namespace level_stars
