/*
 * Turns cues that have sounded into one decaying camera punch and flash. watch() hands listed cues
 * to kick(), which sets the strengths and restarts the shared age. advance() moves that age on,
 * and eye_offset() and flash() work out the frame's values from it without changing any state.
 */
#include "platform/render/ScreenKick.hpp"

#include "platform/core/World.hpp"
#include "platform/services/Sound.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void ScreenKick::watch(const World& world, const LookTable& looks) {
    const Sound* sound = world.find_system<Sound>();
    if (!sound || looks.cues.empty())
        return;
    const std::uint64_t seen = m_seen;
    m_seen = sound->each_played_since(seen, [&](std::string_view name) {
        if (!m_watching)
            return;
        if (const auto it = looks.cues.find(name); it != looks.cues.end())
            kick(it->second);
    });
    m_watching = true;
}

void ScreenKick::kick(const CueLook& look) {
    const bool playing = m_age < seconds;
    // A look with only_after set is dropped unless a kick is playing and no older than that many
    // seconds; it keeps that kick's flash colour.
    if (look.only_after > 0.0f) {
        if (!playing || m_age > look.only_after)
            return;
        // Stronger, and from its peak again.
        m_punch += look.punch;
        m_flash = std::min(1.0f, m_flash + look.flash);
        m_age = 0.0f;
        return;
    }
    // What is left of a kick still playing adds to the new one.
    const float left = playing ? std::exp(-m_age / 0.12f) : 0.0f;
    // A kick 0.12 s old keeps exp(-1), about 37%, so a punch of 1 on top of a punch of 1 gives
    // 1.37.
    m_punch = m_punch * left + look.punch;
    m_flash = std::min(1.0f, m_flash * left + look.flash);
    m_flash_color = glm::vec3(look.flash_color);
    m_age = 0.0f;
}

void ScreenKick::advance(float real_seconds) {
    m_age = std::min(seconds, m_age + std::max(real_seconds, 0.0f));
    if (m_age >= seconds) {
        // Zeroed strengths let eye_offset() and flash() return early instead of leaving a faint
        // exponential tail.
        m_punch = 0.0f;
        m_flash = 0.0f;
    }
}

glm::vec3 ScreenKick::eye_offset(const glm::vec3& right, const glm::vec3& up,
                                 const glm::vec3& forward) const {
    if (m_punch <= 0.0f)
        return glm::vec3(0.0f);
    // In at once, eased back out; a quick shake across that settles sooner.
    const float push = m_punch * std::exp(-m_age / 0.12f) * std::min(1.0f, m_age / 0.03f + 0.35f);
    const float shake = m_punch * 0.22f * std::exp(-m_age / 0.09f);
    return forward * push + right * (shake * std::sin(m_age * 61.0f)) +
           up * (shake * std::sin(m_age * 47.0f + 1.3f));
}

glm::vec3 ScreenKick::flash() const {
    if (m_flash <= 0.0f)
        return glm::vec3(0.0f);
    return m_flash_color * (m_flash * std::exp(-m_age / 0.09f));
}

} // namespace engine
