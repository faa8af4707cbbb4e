#include "app/MatchReport.hpp"

#include "game/ball/Ball.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"

#include <cstdarg>
#include <cstdio>

namespace {

bool shown(const engine::GameObject* panel) {
    return panel && panel->active_in_hierarchy();
}

// The clock as its label shows it, from the seconds left.
// Seconds left on the clock; before its first step of a match the clock still holds the last match's.
float seconds_left(const GameManager& match) {
    return match.minEnd ? match.secTime : match.currenttime;
}

// As the clock label reads it: whole seconds, cut toward zero.
int label_seconds(const GameManager& match) {
    return std::max(0, static_cast<int>(seconds_left(match)));
}

// The clock as "m:ss", written into a buffer of its own: lines in play are made without the heap.
struct ClockText {
    char text[32];
    explicit ClockText(const GameManager& match) {
        const int seconds = label_seconds(match);
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    }
};

// Which match is played now: "tutorial", or the level, its part and the template's copy.
struct MatchText {
    char text[256];
    explicit MatchText(const GameManager& match) {
        const LevelManager* levels = LevelManager::instance.get();
        if (!levels)
            std::snprintf(text, sizeof text, "match");
        else if (match.tutorialMode)
            std::snprintf(text, sizeof text, "tutorial");
        else if (levels->currentLvl)
            std::snprintf(text, sizeof text, "level %d, part %d: %s", levels->lvlNum, levels->partLvl,
                          levels->currentLvl->name().c_str());
        else
            std::snprintf(text, sizeof text, "level %d, part %d", levels->lvlNum, levels->partLvl);
    }
};

} // namespace

MatchReport::MatchReport(std::FILE* out)
    : m_sink([out](std::string_view text) {
          std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
          std::fflush(out);
      }) {}

void MatchReport::line(const engine::World& world, const char* format, ...) {
    char text[512];
    int used =
        std::snprintf(text, sizeof text, "frame %lld  ", static_cast<long long>(world.time().frame_count));
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text + used, sizeof text - static_cast<std::size_t>(used), format, arguments);
    va_end(arguments);
    m_sink(text);
}

void MatchReport::restart(engine::World& world, GameManager& match) {
    m_match = &match;
    m_ball = match.ball;
    m_start_panel = m_counting = m_playing = m_paused = m_ended = false;
    m_score_player = match.scorePlayer;
    m_score_enemy = match.scoreEnemy;
    m_clock_shown = -1;
    line(world, "%s", MatchText(match).text);
}

void MatchReport::after_frame(engine::World& world) {
    GameManager* match = GameManager::instance.get();
    // A scene that has just loaded has its controller, but no match until the controller's first reset.
    if (!match || !match->ball)
        return;
    // A new controller (a scene load) or a new ball (a reset on the next level copy): a new match.
    if (match != m_match.get() || match->ball != m_ball.get())
        restart(world, *match);

    if (shown(match->startPanel) != m_start_panel) {
        m_start_panel = !m_start_panel;
        if (m_start_panel)
            line(world, "start panel shown");
    }
    if (match->startGame && !m_counting) {
        m_counting = true;
        line(world, "countdown");
    }
    const bool playing = !match->stopGame && !match->goal;
    if (playing && !m_playing && !m_ended) {
        m_playing = true;
        m_clock_shown = label_seconds(*match);
        line(world, "kick-off, clock %s", ClockText(*match).text);
    }
    if (m_playing && !m_ended) {
        const bool paused = match->stopGame && shown(match->pausePanel);
        if (paused != m_paused) {
            m_paused = paused;
            line(world, "%s", paused ? "paused" : "resumed");
        }
        // Each time the label comes to a whole ten: 0:50, 0:40 ... 0:00.
        const int seconds = label_seconds(*match);
        if (seconds % 10 == 0 && seconds != m_clock_shown && !match->stopGame) {
            m_clock_shown = seconds;
            line(world, "clock %s", ClockText(*match).text);
        }
    }
    if (match->scorePlayer != m_score_player || match->scoreEnemy != m_score_enemy) {
        const bool player = match->scorePlayer > m_score_player;
        m_score_player = match->scorePlayer;
        m_score_enemy = match->scoreEnemy;
        line(world, "goal: %s scores, %d-%d at %s", player ? "player" : "opponent", m_score_player,
             m_score_enemy, ClockText(*match).text);
    }
    if (!m_ended && m_playing && match->stopGame && shown(match->winPanel) && !shown(match->pausePanel)) {
        m_ended = true;
        line(world, "result: %s %d-%d", match->playerWin ? "player wins" : "opponent wins", m_score_player,
             m_score_enemy);
    }
}
