/*
 * Keeps a fixed array of running bursts, packed at the front in order of age. Each watch first
 * drops those that have run out, then asks the sound system for placed cues newer than its counter
 * and starts the listed ones. Bursts point into the look table, so it must outlive them.
 */
#include "platform/render/CueBursts.hpp"

#include "platform/core/World.hpp"
#include "platform/render/ParticleLook.hpp"
#include "platform/services/Sound.hpp"

#include <algorithm>

namespace engine {

void CueBursts::watch(const World& world, const LookTable& looks) {
    const double now = world.time().time;
    const auto over =
        std::remove_if(m_bursts.begin(), m_bursts.begin() + static_cast<std::ptrdiff_t>(m_count),
                       [now](const Burst& burst) { return now - burst.started > burst.look->seconds; });
    m_count = static_cast<std::size_t>(over - m_bursts.begin());

    const Sound* sound = world.find_system<Sound>();
    if (!sound || looks.cue_bursts.empty())
        return;
    m_seen = sound->each_placed_since(m_seen, [&](std::string_view name, const glm::vec3& where) {
        // The first pass only moves the counter forward, so older cues start nothing.
        if (!m_watching)
            return;
        const auto it = looks.cue_bursts.find(name);
        if (it == looks.cue_bursts.end())
            return;
        if (m_count == most) {
            // Shifting everything down one place overwrites the oldest burst and keeps the order
            // by age.
            std::move(m_bursts.begin() + 1, m_bursts.end(), m_bursts.begin());
            --m_count;
        }
        m_bursts[m_count++] = {&it->second, where, now, m_next_seed++};
    });
    m_watching = true;
}

void CueBursts::draw(ScenePainter& painter, double now) const {
    for (const Burst& burst : playing())
        ParticleLook::draw(painter, burst.look->motion, burst.at, burst.look->color, burst.look->size,
                           static_cast<float>(now - burst.started), burst.look->seconds, false, burst.seed);
}

} // namespace engine
