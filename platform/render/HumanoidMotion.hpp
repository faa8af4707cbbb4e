#pragma once
// The humanoid's animations, driven by a character's animator parameters:
//   bool "run"            running legs and arms; float "move" -1 runs backwards
//   float "side"          -1 or 1: leans into a sideways run
//   trigger "hit"         a throw: the right arm winds up and swings through
//   trigger "fly"         a tumble: the body flips over with limbs flung out
//   trigger "win"         jumps with both arms up
// and, from what the presentation sees happen: a squash (a catch takes the ball's weight) and a slump
// (a lost match: head down, shoulders dropped, a shake of the head). A throw stretches the body up as the
// arm comes through, after a short squash of wind-up.
// One motion per animated character, kept by the presentation. Time is game time, so slow motion slows
// the limbs too; nothing here writes back to the animator's bools or floats.

#include "platform/render/HumanoidRig.hpp"

namespace engine {

struct MotionInput {
    bool run = false;
    float move = 1.0f;
    float side = 0.0f;
    bool hit = false; // a firing taken this frame
    bool fly = false;
    bool win = false;
    float squash = 0.0f; // above 0: squashes this much (a share of the height) and springs back
    bool slump = false;
};

class HumanoidMotion {
public:
    static constexpr float throw_seconds = 0.45f;
    static constexpr float tumble_seconds = 1.1f;
    static constexpr float jump_seconds = 1.6f;
    static constexpr float squash_seconds = 0.35f;
    static constexpr float slump_seconds = 4.0f;

    // Advances by `seconds` of game time with this frame's parameters.
    void advance(const MotionInput& input, float seconds);
    HumanoidPose pose() const;

    // Seconds since the throw began; negative when none is playing.
    float throw_time() const { return m_throw; }
    // Seconds the motion has run, wrapping now and then.
    float idle_time() const { return m_idle; }

private:
    float m_phase = 0.0f;      // stride cycle, radians
    float m_run_weight = 0.0f; // eases between standing and running
    float m_lean = 0.0f;
    float m_move = 1.0f;
    float m_idle = 0.0f; // seconds, for breathing
    float m_throw = -1.0f;
    float m_tumble = -1.0f;
    float m_jump = -1.0f;
    float m_squash = -1.0f;
    float m_squash_amount = 0.0f;
    float m_slump = -1.0f;
};

} // namespace engine
