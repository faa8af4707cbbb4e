#pragma once
// How each kind of particle effect looks. An effect is drawn from its kind, colour, size and the game
// seconds since it began, nothing else: every particle's path is a function of time and a per-effect
// seed, so the presentation keeps no particle state and an effect looks the same at any frame rate.
//   confetti   a burst of tumbling paper squares that rises, spreads, flutters down and fades
//   smoke      soft grey puffs that rise and swell
//   explosion  a flash, flying sparks and a smoke cloud
//   fireball   flickering flames wrapped round the object, looping
//   hit        a quick flash with a ring of sparks
//   glow       a pulsing soft light

#include "platform/graphics/ParticleEffect.hpp"
#include "platform/render/ScenePainter.hpp"

#include <cstdint>

namespace engine {

class ParticleLook {
public:
    // Pieces of paper in one confetti burst.
    static constexpr int confetti_pieces = 90;

    // Draws `kind` centred on `origin`, `elapsed` game seconds into a play of `duration` seconds.
    static void draw(ScenePainter& painter, ParticleKind kind, const glm::vec3& origin,
                     const glm::vec4& color, float size, float elapsed, float duration, std::uint64_t seed);

    // Where confetti piece `index` is `t` seconds into a burst of `size`, relative to the origin.
    static glm::vec3 confetti_offset(int index, float t, float size, std::uint64_t seed);
};

} // namespace engine
