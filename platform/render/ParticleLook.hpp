#pragma once
// How each particle motion (LookTable's ParticleMotion) looks. An effect is drawn from its motion,
// colour, size and the game seconds since it began playing, nothing else: every particle's path is a
// function of time and a per-effect seed, so no particle is simulated and an effect looks the same at any
// frame rate. `size` is the effect's reach in world units across; `velocity` is how its object moves
// (world units a second), which flames trail behind. Looping paper bursts again every cycle; blasts and
// flashes start over each play.

#include "platform/graphics/LookTable.hpp"
#include "platform/render/ScenePainter.hpp"

#include <cstdint>

namespace engine {

class ParticleLook {
public:
    // Pieces of paper in one paper burst.
    static constexpr int paper_pieces = 90;
    // Game seconds between the bursts of looping paper, at the least.
    static constexpr float paper_cycle = 2.5f;

    // Draws `motion` centred on `origin`, `seconds` of game time after it began to play (counting on
    // through the loops of a looping effect) in plays of `duration` seconds.
    static void draw(ScenePainter& painter, ParticleMotion motion, const glm::vec3& origin,
                     const glm::vec4& color, float size, float seconds, float duration, bool looping,
                     std::uint64_t seed, const glm::vec3& velocity = glm::vec3(0.0f));

    // Where paper piece `index` is `t` seconds into a burst of `size`, relative to the origin.
    static glm::vec3 paper_offset(int index, float t, float size, std::uint64_t seed);
};

} // namespace engine
