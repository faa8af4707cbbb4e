#pragma once
// How each kind of particle effect looks. An effect is drawn from its kind, colour, size and the game
// seconds since it began playing, nothing else: every particle's path is a function of time and a
// per-effect seed, so no particle is simulated and an effect looks the same at any frame rate. `size` is
// the effect's reach in world units across.
//   confetti   a burst of tumbling paper squares that rises, spreads, flutters down and fades; looping,
//              it bursts again every cycle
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
    // Game seconds between the bursts of looping confetti, at the least.
    static constexpr float confetti_cycle = 2.5f;

    // Draws `kind` centred on `origin`, `seconds` of game time after it began to play (counting on
    // through the loops of a looping effect) in plays of `duration` seconds.
    static void draw(ScenePainter& painter, ParticleKind kind, const glm::vec3& origin,
                     const glm::vec4& color, float size, float seconds, float duration, bool looping,
                     std::uint64_t seed);

    // Where confetti piece `index` is `t` seconds into a burst of `size`, relative to the origin.
    static glm::vec3 confetti_offset(int index, float t, float size, std::uint64_t seed);
};

} // namespace engine
