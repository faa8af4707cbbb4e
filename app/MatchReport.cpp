#include "app/MatchReport.hpp"

#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"

#include <cmath>

namespace {

bool shown(const engine::GameObject* panel) {
    return panel && panel->active_in_hierarchy();
}

// The clock as its label shows it, from the seconds left.
std::string clock_text(const GameManager& match) {
    const int seconds = std::max(0, static_cast<int>(std::ceil(match.currenttime)));
    return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
}

} // namespace

void MatchReport::line(const engine::World& world, const std::string& text) {
    std::fprintf(m_out, "frame %lld  %s\n", static_cast<long long>(world.time().frame_count), text.c_str());
    std::fflush(m_out);
}

void MatchReport::restart(const GameManager& match) {
    m_match = const_cast<GameManager*>(&match);
    m_start_panel = m_counting = m_playing = m_paused = m_ended = false;
    m_score_player = match.scorePlayer;
    m_score_enemy = match.scoreEnemy;
    m_clock_tens = -1;
}

void MatchReport::after_frame(engine::World& world) {
    const GameManager* match = GameManager::instance.get();
    if (!match)
        return;
    if (match != m_match.get())
        restart(*match);
    // A reset on the same controller (the next match): the scores went back.
    if (match->scorePlayer < m_score_player || match->scoreEnemy < m_score_enemy) {
        restart(*match);
        line(world, "next match");
    }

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
        line(world, "kick-off");
    }
    if (m_playing && !m_ended) {
        const bool paused = match->stopGame && shown(match->pausePanel);
        if (paused != m_paused) {
            m_paused = paused;
            line(world, paused ? "paused" : "resumed");
        }
        const int tens = static_cast<int>(std::ceil(match->currenttime)) / 10;
        // Before its first step the clock reads 0; it is not running down yet.
        const bool loaded = m_clock_tens >= 0 || match->currenttime > 0.0f;
        if (loaded && tens != m_clock_tens && !match->stopGame) {
            if (m_clock_tens >= 0 && static_cast<int>(std::ceil(match->currenttime)) % 10 == 0)
                line(world, "clock " + clock_text(*match));
            m_clock_tens = tens;
        }
    }
    if (match->scorePlayer != m_score_player || match->scoreEnemy != m_score_enemy) {
        const bool player = match->scorePlayer > m_score_player;
        m_score_player = match->scorePlayer;
        m_score_enemy = match->scoreEnemy;
        line(world, std::string("goal: ") + (player ? "player" : "opponent") + " scores, " +
                        std::to_string(m_score_player) + "-" + std::to_string(m_score_enemy) + " at " +
                        clock_text(*match));
    }
    if (!m_ended && m_playing && match->stopGame && shown(match->winPanel) && !shown(match->pausePanel)) {
        m_ended = true;
        line(world, std::string("result: ") + (match->playerWin ? "player wins " : "opponent wins ") +
                        std::to_string(m_score_player) + "-" + std::to_string(m_score_enemy));
    }
}
