#pragma once
// The screen's answer to the big moments: when a cue the look table lists plays, the camera punches in
// towards what it looks at and shakes a little, and a flash of light washes over the world; both die away
// in about half a second of real time (a goal's slow motion does not stretch them). Kicks add up, so a
// result straight after its deciding goal makes that goal's punch the stronger one. Drawn only: the
// world's camera is never moved.

#include "platform/graphics/LookTable.hpp"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class World;

class ScreenKick {
public:
    static constexpr float seconds = 0.55f; // how long a kick lasts

    // Kicks for every listed cue the world has played since the last call.
    void watch(const World& world, const LookTable& looks);
    void kick(const CueLook& look);
    // `real_seconds`: the frame's wall-clock length.
    void advance(float real_seconds);

    // Where the camera is drawn from this frame, off its own place, along its axes.
    glm::vec3 eye_offset(const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward) const;
    // The light the flash adds over the world this frame (rgb, premultiplied); black when none.
    glm::vec3 flash() const;

private:
    std::uint64_t m_seen = 0; // cues played so far
    bool m_watching = false;  // false until the first look: what played before is not news
    float m_punch = 0.0f;     // strength of the kick playing
    float m_flash = 0.0f;
    glm::vec3 m_flash_color{1.0f};
    float m_age = seconds; // since it began
};

} // namespace engine
