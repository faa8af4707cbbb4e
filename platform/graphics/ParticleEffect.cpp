/*
 * Advances an effect's clock by the world's frame delta while it plays, and hands its settings and
 * that clock to a Reflector.
 */
#include "platform/graphics/ParticleEffect.hpp"

#include "platform/core/World.hpp"

#include <cmath>

namespace engine {

void ParticleEffect::reflect(Reflector& r) {
    r.field("kind", kind);
    r.field("color", color);
    r.field("duration", duration);
    r.field("looping", looping);
    r.field("size", size);
    r.field("isPlaying", m_playing, Access::State);
    r.field("elapsed", m_elapsed, Access::State);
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
    // The remainder keeps the overshoot: with duration 1.0, an elapsed 1.05 wraps to 0.05. A zero
    // duration must take the other branch, as fmod by zero gives NaN.
    if (looping && duration > 0.0f)
        m_elapsed = std::fmod(m_elapsed, duration);
    else {
        m_elapsed = duration;
        m_playing = false;
    }
}

} // namespace engine
