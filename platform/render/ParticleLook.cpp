/*
 * Draws particle effects without storing any particles: each position, size and colour is worked
 * out afresh from the elapsed time, the seed and the particle's index. ParticleLook::draw clamps
 * the time and hands over to one function per motion, which submits glowing billboards or solid
 * quads to the painter. Randomness comes from a hash, so a burst moves smoothly only if its seed
 * stays the same from frame to frame. Within one effect, each random trait reads its own channel,
 * as sharing one would tie the traits together.
 */
#include "platform/render/ParticleLook.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// A repeatable random number in 0..1 for (seed, particle, channel).
float noise(std::uint64_t seed, int index, int channel) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(index) * 0xBF58476D1CE4E5B9ull +
                      static_cast<std::uint64_t>(channel) * 0x94D049BB133111EBull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but stays
    // below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Stays at 1 until `tail` seconds before `length`, then falls in a straight line to 0. With length
// 2 and tail 0.6, t = 1.7 gives 0.3 / 0.6 = 0.5. The lower bound on `tail` avoids dividing by
// zero.
float fade_out(float t, float length, float tail) {
    return std::clamp((length - t) / std::max(tail, 1e-3f), 0.0f, 1.0f);
}

constexpr std::array<glm::vec3, 6> paper_palette{
    glm::vec3(1.0f, 0.25f, 0.35f), glm::vec3(1.0f, 0.8f, 0.1f),   glm::vec3(0.2f, 0.85f, 0.4f),
    glm::vec3(0.2f, 0.6f, 1.0f),   glm::vec3(0.75f, 0.35f, 1.0f), glm::vec3(1.0f, 0.55f, 0.15f)};

// Drag slows the launch; the paper then sinks at its own slow terminal speed.
constexpr float paper_drag = 2.2f;
constexpr float paper_sink = 0.32f; // burst sizes per second, falling

void draw_paper(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float size, float t,
                float duration, bool looping, std::uint64_t seed) {
    // A looping burst bursts again every cycle (at least long enough for the paper to come down).
    const float cycle = std::max(duration, looping ? ParticleLook::paper_cycle : 0.5f);
    // Without looping, t runs on past the cycle and the fade below holds the alpha at 0.
    if (looping)
        t = std::fmod(t, cycle);
    const float alpha = fade_out(t, cycle, 0.6f) * tint.a;
    for (int i = 0; i < ParticleLook::paper_pieces; ++i) {
        const glm::vec3 at = origin + ParticleLook::paper_offset(i, t, size, seed);
        const glm::vec3 base = paper_palette[static_cast<std::size_t>(i) % paper_palette.size()];
        // A white tint keeps the palette; any other colour leans the whole burst toward it.
        const glm::vec3 color = glm::mix(base, glm::vec3(tint),
                                         glm::length(glm::vec3(1.0f) - glm::vec3(tint)) > 0.1f ? 0.5f : 0.0f);
        // Tumbling: the square turns about a random axis, so it flickers between face-on and edge-on.
        const float spin = t * (6.0f + 8.0f * noise(seed, i, 5)) + noise(seed, i, 6) * glm::two_pi<float>();
        // Half an edge, since the corners lie at plus and minus a and b: at size 1 a piece is
        // 0.035 to 0.065 long. Channels 5 to 7 are used here because paper_offset takes 0 to 4
        // with the same seed and index.
        const float piece = 0.025f * size * (0.7f + 0.6f * noise(seed, i, 7));
        const glm::vec3 axis_a = glm::normalize(glm::vec3(std::cos(spin), 0.35f, std::sin(spin)));
        // The cross product makes the second edge perpendicular to the first, so the piece stays a
        // rectangle. It cannot be zero: axis_a leans far more to the horizontal (1 to 0.35) than
        // the other vector ever does (about 1.04 to 1).
        const glm::vec3 axis_b =
            glm::normalize(glm::cross(axis_a, glm::vec3(std::sin(spin * 0.7f), 1.0f, 0.3f)));
        const glm::vec3 a = axis_a * piece;
        const glm::vec3 b = axis_b * piece * 0.6f;
        const float shade = 0.75f + 0.25f * std::abs(std::cos(spin));
        painter.effect_quad({at - a - b, at + a - b, at + a + b, at - a + b},
                            {glm::vec4(color * shade, alpha), EffectShape::Solid, 0.0f});
    }
}

void draw_puffs(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float size, float t,
                float duration, bool looping, std::uint64_t seed) {
    // The minimum keeps fmod and the division by `life` away from zero.
    const float length = std::max(duration, 0.3f);
    if (looping)
        t = std::fmod(t, length);
    for (int i = 0; i < 12; ++i) {
        // Births are spread over the first 35% of the effect. Each puff then lives until `length`,
        // so at least 65% of it remains and all of them fade out together.
        const float start = noise(seed, i, 0) * length * 0.35f;
        const float age = t - start;
        if (age < 0.0f)
            continue;
        const float life = length - start;
        const float p = std::clamp(age / life, 0.0f, 1.0f);
        const float angle = noise(seed, i, 1) * glm::two_pi<float>();
        const glm::vec3 drift(std::cos(angle) * 0.5f, 1.0f + noise(seed, i, 2), std::sin(angle) * 0.5f);
        // The square root makes a puff shoot out and then slow down: a quarter of the way through
        // its life it has covered half its distance.
        const glm::vec3 at = origin + drift * (size * 0.6f * std::sqrt(p));
        const float puff = size * (0.35f + 0.65f * p);
        const glm::vec3 grey = glm::vec3(tint) * (0.75f + 0.2f * noise(seed, i, 3));
        painter.billboard(at, glm::vec2(puff), angle,
                          {glm::vec4(grey, 0.55f * tint.a * (1.0f - p)), EffectShape::Glow, 0.0f});
    }
}

void draw_sparks(ScenePainter& painter, const glm::vec3& origin, const glm::vec3& color, float size, float p,
                 float alpha, int count, std::uint64_t seed) {
    for (int i = 0; i < count; ++i) {
        // Each spark gets an equal slice of the circle and a random place within it, which avoids
        // clumps and gaps. Spark 3 of 10 with noise 0.5 points at 3.5 / 10 of a turn, or 126
        // degrees.
        const float yaw =
            (static_cast<float>(i) + noise(seed, i, 0)) / static_cast<float>(count) * glm::two_pi<float>();
        const float rise = noise(seed, i, 1) * 0.8f;
        const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(yaw), rise, std::sin(yaw)));
        // Eases out: at p = 0.5 a spark has already gone 75% of its way.
        const float reach = size * (0.6f + 0.5f * noise(seed, i, 2)) * (1.0f - (1.0f - p) * (1.0f - p));
        painter.billboard(origin + dir * reach, glm::vec2(size * 0.12f * (1.0f - p * 0.6f)), 0.0f,
                          {glm::vec4(color, alpha), EffectShape::Glow, 1.0f});
    }
}

// Layers a short flash, a growing fireball, sparks and smoke. The fireball alone takes the tint;
// the other layers have fixed colours.
void draw_blast(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float size, float t,
                float duration, std::uint64_t seed) {
    const float length = std::max(duration, 0.3f);
    const float p = std::clamp(t / length, 0.0f, 1.0f);
    // Measured in seconds and not as a share of `length`, so the flash lasts a quarter of a second
    // however long the blast is.
    const float flash = std::clamp(1.0f - t / 0.25f, 0.0f, 1.0f);
    painter.billboard(origin, glm::vec2(size * (0.6f + 1.6f * std::sqrt(p))), 0.0f,
                      {glm::vec4(1.0f, 0.85f, 0.45f, flash), EffectShape::Glow, 1.0f});
    painter.billboard(origin, glm::vec2(size * (0.5f + 1.0f * p)), p,
                      {glm::vec4(glm::vec3(tint) * glm::vec3(1.0f, 0.45f, 0.1f), (1.0f - p) * tint.a),
                       EffectShape::Glow, 0.7f});
    draw_sparks(painter, origin, glm::vec3(1.0f, 0.7f, 0.25f), size * 1.3f, p, (1.0f - p), 24, seed);
    // The smoke gets the raw time and a longer life, so it outlasts the fire: 1.3 seconds for a
    // blast of 1. The changed seed stops the puffs from repeating the sparks' random values, as
    // both read channels 0 to 2.
    draw_puffs(painter, origin, glm::vec4(0.35f, 0.33f, 0.32f, 1.0f), size * 0.9f, t, length * 1.3f, false,
               seed + 1);
}

void draw_flames(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float size, float t,
                 std::uint64_t seed) {
    // Flames are born round the core, rise a little and shrink; each one loops on its own period.
    painter.billboard(origin, glm::vec2(size * 1.5f), 0.0f,
                      {glm::vec4(1.0f, 0.55f, 0.1f, 0.8f * tint.a), EffectShape::Glow, 1.0f});
    for (int i = 0; i < 18; ++i) {
        const float period = 0.35f + 0.25f * noise(seed, i, 0);
        // A random head start puts the flames out of step with each other. p climbs from 0 to 1
        // and drops back, and since alpha is 0 at p = 1, the jump back to the core is not seen.
        const float p = std::fmod(t + noise(seed, i, 1) * period, period) / period;
        const float yaw = noise(seed, i, 2) * glm::two_pi<float>();
        const glm::vec3 out(std::cos(yaw) * 0.3f, 0.2f + p * 0.6f, std::sin(yaw) * 0.3f);
        const glm::vec3 hot =
            glm::mix(glm::vec3(1.0f, 0.95f, 0.5f), glm::vec3(tint) * glm::vec3(1.0f, 0.35f, 0.05f), p);
        painter.billboard(origin + out * size, glm::vec2(size * 0.7f * (1.0f - p * 0.7f)), yaw,
                          {glm::vec4(hot, (1.0f - p) * tint.a), EffectShape::Glow, 0.85f});
    }
}

void draw_flash(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float size, float t,
                float duration, std::uint64_t seed) {
    // However long the duration, the flash is over within 0.45 seconds; after that nothing is
    // drawn.
    const float length = std::min(std::max(duration, 0.1f), 0.45f);
    const float p = std::clamp(t / length, 0.0f, 1.0f);
    if (p >= 1.0f)
        return;
    painter.billboard(origin, glm::vec2(size * (0.4f + 0.8f * p)), 0.0f,
                      {glm::vec4(glm::vec3(tint), (1.0f - p) * tint.a), EffectShape::Glow, 1.0f});
    draw_sparks(painter, origin, glm::vec3(tint), size * 0.8f, p, (1.0f - p) * tint.a, 10, seed);
}

void draw_shimmer(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float size,
                  float t) {
    // Swings between 0.7 and 1.0 of the size about once a second. There is no fade and no end; the
    // glow lasts as long as it is drawn.
    const float pulse = 0.85f + 0.15f * std::sin(t * 6.0f);
    painter.billboard(origin, glm::vec2(size * pulse), 0.0f, {tint, EffectShape::Glow, 1.0f});
}

} // namespace

glm::vec3 ParticleLook::paper_offset(int index, float t, float size, std::uint64_t seed) {
    // Launched in a cone, slowed by drag: x(t) = v (1 - e^(-k t)) / k, with gravity settling into a
    // slow sink and a sideways flutter once the paper floats. A burst of `size` spreads about that many
    // units across and rises about half of it.
    const float yaw = noise(seed, index, 0) * glm::two_pi<float>();
    // Radians from straight up, between 0.25 and 0.8, so each piece starts out upward.
    const float tilt = 0.25f + 0.55f * noise(seed, index, 1);
    const float speed = size * (1.0f + 0.8f * noise(seed, index, 2));
    const glm::vec3 v(std::cos(yaw) * std::sin(tilt), std::cos(tilt), std::sin(yaw) * std::sin(tilt));
    // Levels off at 1 / 2.2, about 0.45, so the launch carries a piece at most 1.8 * 0.45 = 0.82
    // sizes. At size 1 and t = 1 the slowest, steepest piece has risen 0.97 * 0.40 = 0.39 and sunk
    // 0.32, leaving it 0.07 above the origin.
    const float travel = (1.0f - std::exp(-paper_drag * t)) / paper_drag;
    glm::vec3 at = v * speed * travel;
    at.y -= paper_sink * size * t;
    const float flutter = std::sin(t * (3.0f + 2.0f * noise(seed, index, 3)) + noise(seed, index, 4) * 6.0f);
    // The flutter grows over the first second, so at t = 0 the offset is exactly zero and the
    // pieces leave from one point.
    at.x += flutter * 0.05f * size * std::min(t, 1.0f);
    return at;
}

void ParticleLook::draw(ScenePainter& painter, ParticleMotion motion, const glm::vec3& origin,
                        const glm::vec4& color, float size, float seconds, float duration, bool looping,
                        std::uint64_t seed) {
    const float t = std::max(seconds, 0.0f);
    // Paper and puffs receive the looping flag and wrap the time on their own cycle. Flames and
    // shimmer repeat by themselves and need neither flag nor duration.
    switch (motion) {
    case ParticleMotion::Paper:
        draw_paper(painter, origin, color, size, t, duration, looping, seed);
        break;
    case ParticleMotion::Puffs:
        draw_puffs(painter, origin, color, size, t, duration, looping, seed);
        break;
    case ParticleMotion::Blast:
        // draw_blast has no looping flag, so its time is wrapped here. The minimum of 0.3 matches
        // the one inside it and keeps fmod from dividing by zero.
        draw_blast(painter, origin, color, size, looping ? std::fmod(t, std::max(duration, 0.3f)) : t,
                   duration, seed);
        break;
    case ParticleMotion::Flames:
        draw_flames(painter, origin, color, size, t, seed);
        break;
    case ParticleMotion::Flash:
        // Wraps on the full duration, not on the capped flash length: a looping flash with
        // duration 2 shows for 0.45 seconds, then stays dark for 1.55.
        draw_flash(painter, origin, color, size, looping ? std::fmod(t, std::max(duration, 0.1f)) : t,
                   duration, seed);
        break;
    case ParticleMotion::Shimmer:
        draw_shimmer(painter, origin, color, size, t);
        break;
    }
}

} // namespace engine
