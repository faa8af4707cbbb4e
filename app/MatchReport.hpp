#pragma once
// Prints the match as it goes, one line per change, for a headless run standing in for a window nobody
// could open: the start panel, the countdown, kick-off, the clock every 10 seconds, each goal with its
// scorer and the clock, pauses and the result. Reads the match controller; changes nothing.
//
//   frame 61  start panel shown
//   frame 300  goal: opponent scores, 0-1 at 0:44

#include "platform/core/Ref.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {
class World;
}
class GameManager;

class MatchReport {
public:
    explicit MatchReport(std::FILE* out) : m_out(out) {}

    // After each frame.
    void after_frame(engine::World& world);

private:
    void line(const engine::World& world, const std::string& text);
    void restart(const GameManager& match);

    std::FILE* m_out;
    engine::Ref<GameManager> m_match; // the controller the fields below were read from
    bool m_start_panel = false;
    bool m_counting = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_ended = false;
    int m_score_player = 0;
    int m_score_enemy = 0;
    int m_clock_tens = -1; // the clock's last reported ten seconds
};
