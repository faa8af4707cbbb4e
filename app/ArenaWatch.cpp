#include "app/ArenaWatch.hpp"

#include "game/ball/Ball.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"

#include <cmath>
#include <cstdio>

namespace {

bool on_pitch(const glm::vec3& p) {
    return std::abs(p.x) <= ArenaWatch::half_width && std::abs(p.z) <= ArenaWatch::half_length &&
           p.y >= ArenaWatch::lowest && p.y <= ArenaWatch::highest;
}

std::string position_text(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

} // namespace

void ArenaWatch::fixed_step(float) {
    const GameManager* match = GameManager::instance.get();
    if (!match || !match->ball || match->ball->game_object().destroyed())
        return;
    const glm::vec3 p = match->ball->transform().position();
    const bool off = !on_pitch(p); // a position that is not a number is never on the pitch
    if (off == m_off)
        return;
    m_off = off;
    const std::string line =
        "arena check: frame " + std::to_string(world().time().frame_count) + ": " +
        (off ? "the ball is off the pitch at " + position_text(p) : "the ball is back on the pitch");
    // On stderr whether or not the log is shown there, for the soak to read; in the log for the dumps.
    std::fprintf(stderr, "%s\n", line.c_str());
    world().log().line(line);
}
