#pragma once
// A short bounce of a whole object on any trigger its animator fires (the goal volume's "goal"): it
// swells and settles, and flashes toward white, over half a second.

namespace engine {

class PulseMotion {
public:
    static constexpr float seconds = 0.5f;

    void play() { m_time = 0.0f; }
    void advance(float seconds);
    // Scale about the object's origin, 1 at rest.
    float scale() const;
    // 0..1: how far colours are lifted toward white.
    float flash() const;

private:
    float m_time = -1.0f; // seconds into the bounce; negative at rest
};

} // namespace engine
