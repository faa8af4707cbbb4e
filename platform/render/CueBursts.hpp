#pragma once
// The small bursts the presentation draws where a cue placed in the world plays, from the look table's
// `cue_bursts` (a flash and a ring of sparks where the ball rebounds off a wall). Drawn only: the world
// holds nothing of them. Each plays on the world's game time, so a redrawn frame shows the same burst
// and a goal's slow motion slows it as it slows every effect.

#include "platform/graphics/LookTable.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

namespace engine {

class ScenePainter;
class World;

class CueBursts {
public:
    // Bursts at once; a new one takes the place of the oldest.
    static constexpr std::size_t most = 16;

    struct Burst {
        const CueBurst* look = nullptr;
        glm::vec3 at{0.0f};
        double started = 0.0; // the world's game time
        std::uint64_t seed = 0;
    };

    // Starts a burst for every listed cue the world has played somewhere since the last call, and lets
    // the bursts over by the world's time go.
    void watch(const World& world, const LookTable& looks);
    // The bursts playing, oldest first.
    std::span<const Burst> playing() const { return {m_bursts.data(), m_count}; }
    // Draws them as they are at game time `now`.
    void draw(ScenePainter& painter, double now) const;

private:
    std::array<Burst, most> m_bursts{};
    std::size_t m_count = 0;
    std::uint64_t m_seen = 0;      // cues played so far
    bool m_watching = false;       // false until the first look: what played before is not news
    std::uint64_t m_next_seed = 1; // each burst's sparks fly their own way
};

} // namespace engine
