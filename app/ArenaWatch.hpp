#pragma once
// --check-arena: a debug check for long runs (scripts/soak). After every physics step it looks at the
// match's ball and writes one line (on stderr and in the log) when the ball has left the arena or its
// position is no longer a number, and one line when it is back, so a soak finds every escape as it
// happens rather than only in the dumps.
//
//   arena check: frame 6451: the ball is off the pitch at (9.12, 1.50, -3.40)
//   arena check: frame 6460: the ball is back on the pitch
//
// It reads the match controller and its ball and changes nothing; without the option it is not there.

#include "platform/core/System.hpp"

class ArenaWatch final : public engine::System {
public:
    // The arena every template is built in: inside the outer faces of the side walls and of the walls
    // behind the goals, above the bottom of the pitch and below anything a throw reaches (metres).
    static constexpr float half_width = 8.5f;
    static constexpr float half_length = 16.7f;
    static constexpr float lowest = -0.5f;
    static constexpr float highest = 6.0f;

    explicit ArenaWatch(engine::World& world) : System(world) {}

    // Made after the physics system, so it runs after each step of it.
    void fixed_step(float step_seconds) override;

private:
    bool m_off = false; // the ball was off the pitch at the last step
};
