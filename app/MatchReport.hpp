#pragma once
// Prints the match as it goes, one line per change, for a headless run standing in for a window nobody
// could open: the level and part of each match, the start panel, the countdown, kick-off, the clock
// every 10 seconds, each goal with its scorer and the clock, pauses and the result. Reads the match
// controller and the level manager; changes nothing.
//
//   frame 1  level 1, part 1: level_01
//   frame 61  start panel shown
//   frame 300  goal: opponent scores, 0-1 at 0:44

#include "platform/core/Ref.hpp"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

namespace engine {
class World;
}
class Ball;
class GameManager;

class MatchReport {
public:
    // Each line without its newline. The text lives only for the call: a sink that keeps it copies it.
    using Sink = std::function<void(std::string_view line)>;

    explicit MatchReport(std::FILE* out);
    // Hands each line (without its newline) to `sink` instead: a replay keeps its run's report.
    explicit MatchReport(Sink sink) : m_sink(std::move(sink)) {}

    // After each frame.
    void after_frame(engine::World& world);

private:
    // One line, "frame N  " and `format` filled as printf fills it, made in a buffer of its own: a line
    // in play (a goal, the clock) takes nothing from the heap.
    [[gnu::format(printf, 3, 4)]] void line(const engine::World& world, const char* format, ...);
    void restart(engine::World& world, GameManager& match);

    Sink m_sink;
    engine::Ref<GameManager> m_match; // the controller the fields below were read from
    engine::Ref<Ball> m_ball;         // the ball of the match being followed: every reset brings a new one
    bool m_start_panel = false;
    bool m_counting = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_ended = false;
    int m_score_player = 0;
    int m_score_enemy = 0;
    int m_clock_shown = -1; // the clock label's seconds at the last clock line
};
