/*
 * Keeps a particle effect's clock: play() rewinds and starts it, update() advances it by the
 * world's time step, and stop() freezes it where it stands.
 */
#include "platform/graphics/ParticleEffect.hpp"

#include "platform/core/World.hpp"

#include <cmath>

namespace engine {

void ParticleEffect::reflect(Reflector& r) {
    r.field("kind", kind, "the game's name of the effect: its look table says how the particles move");
    r.field("color", color, "tint of the particles");
    r.field("duration", duration, "game seconds one play lasts");
    r.field("looping", looping, "starts again when it ends");
    r.field("size", size, "particle size, world units");
    r.field("isPlaying", m_playing, Access::State, "playing now");
    r.field("elapsed", m_elapsed, Access::State, "seconds into the current play");
}

void ParticleEffect::play() {
    m_playing = true;
    m_elapsed = 0.0f;
}

void ParticleEffect::stop() {
    m_playing = false;
}

void ParticleEffect::update() {
    if (!m_playing)
        return;
    m_elapsed += world().time().delta;
    if (m_elapsed < duration)
        return;
    // The remainder carries the overshoot into the next round: 2.3 seconds at duration 1 becomes
    // 0.3. A duration of zero ends the play instead, since fmod by zero gives NaN.
    if (looping && duration > 0.0f)
        m_elapsed = std::fmod(m_elapsed, duration);
    else {
        m_elapsed = duration;
        m_playing = false;
    }
}

} // namespace engine
