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

// Sparks fly out from the origin and slow down; each is a hot head with a fainter tail behind it.
void draw_sparks(ScenePainter& painter, const glm::vec3& origin, const glm::vec3& color, float size, float p,
                 float alpha, int count, std::uint64_t seed) {
    const float out = 1.0f - (1.0f - p) * (1.0f - p);
    for (int i = 0; i < count; ++i) {
        const float yaw =
            (static_cast<float>(i) + noise(seed, i, 0)) / static_cast<float>(count) * glm::two_pi<float>();
        const float rise = noise(seed, i, 1) * 0.9f;
        const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(yaw), rise, std::sin(yaw)));
        const float reach = size * (0.6f + 0.6f * noise(seed, i, 2));
        const float spark = size * 0.1f * (1.0f - p * 0.7f);
        for (int k = 0; k < 3; ++k) {
            const float back = static_cast<float>(k) * 0.12f;
            const glm::vec3 at = origin + dir * (reach * std::max(out - back, 0.0f)) -
                                 glm::vec3(0.0f, size * 0.4f * p * p, 0.0f);
            painter.billboard(at, glm::vec2(spark * (1.0f - 0.25f * static_cast<float>(k))), 0.0f,
                              {glm::vec4(glm::mix(glm::vec3(1.0f, 0.95f, 0.8f), color, 0.4f + 0.3f * k),
                                         alpha * (1.0f - 0.3f * static_cast<float>(k))),
                               EffectShape::Glow, 1.0f});
        }
    }
}

// A ring lying on the ground under `origin` that grows from nothing to `reach` across and fades.
void draw_ground_ring(ScenePainter& painter, const glm::vec3& origin, const glm::vec3& color, float reach,
                      float p, float alpha) {
    const float r = reach * 0.5f * (1.0f - (1.0f - p) * (1.0f - p));
    const glm::vec3 c(origin.x, 0.03f, origin.z);
    painter.effect_quad(
        {c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r), c + glm::vec3(r, 0, r), c + glm::vec3(-r, 0, r)},
        {glm::vec4(color, alpha * (1.0f - p)), EffectShape::Ring, 0.8f});
}

void draw_blast(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float reach, float t,
                float duration, std::uint64_t seed) {
    // A bomb's blast throws characters metres away: its fire and shock ring must fill that much pitch.
    const float size = reach * 2.5f;
    const float length = std::max(duration, 0.3f);
    const float p = std::clamp(t / length, 0.0f, 1.0f);
    // A white flash that swells and is gone in a quarter second, a fireball that burns down, a shock
    // ring racing out over the ground, sparks, and smoke that rises and lingers after.
    const float flash = std::clamp(1.0f - t / 0.25f, 0.0f, 1.0f);
    painter.billboard(origin, glm::vec2(size * (1.0f + 2.2f * std::sqrt(std::min(t / 0.25f, 1.0f)))), 0.0f,
                      {glm::vec4(1.0f, 0.95f, 0.8f, flash), EffectShape::Glow, 1.0f});
    const float burn = std::clamp(1.0f - t / (length * 0.6f), 0.0f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        const float yaw = noise(seed, i, 8) * glm::two_pi<float>();
        const glm::vec3 off(std::cos(yaw), 0.4f + noise(seed, i, 9), std::sin(yaw));
        painter.billboard(origin + off * (size * 0.35f * std::sqrt(p)), glm::vec2(size * (0.7f + 0.6f * p)),
                          yaw,
                          {glm::vec4(glm::mix(glm::vec3(1.0f, 0.85f, 0.3f),
                                              glm::vec3(tint) * glm::vec3(1.0f, 0.35f, 0.08f), p * 1.5f),
                                     burn * tint.a),
                           EffectShape::Glow, 0.8f});
    }
    draw_ground_ring(painter, origin, glm::vec3(1.0f, 0.8f, 0.5f), size * 3.0f, std::min(t / 0.5f, 1.0f),
                     1.0f);
    draw_ground_ring(painter, origin, glm::vec3(1.0f, 0.6f, 0.3f), size * 2.0f, std::min(t / 0.35f, 1.0f),
                     0.7f);
    draw_sparks(painter, origin, glm::vec3(1.0f, 0.6f, 0.2f), size * 1.6f, p, (1.0f - p), 28, seed);
    draw_puffs(painter, origin + glm::vec3(0.0f, size * 0.2f, 0.0f), glm::vec4(0.3f, 0.29f, 0.28f, 1.0f),
               size * 1.1f, t, length * 1.6f, false, seed + 1);
}

// Flames licking back from the object against its motion (straight up when it stands still), a wide heat
// glow round it, a white-hot core, and embers that fly off behind and fade.
void draw_flames(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float size, float t,
                 std::uint64_t seed, const glm::vec3& velocity) {
    const float speed = glm::length(velocity);
    const glm::vec3 behind = speed > 0.5f ? -velocity / speed : glm::vec3(0.0f, 1.0f, 0.0f);
    const float flicker = 0.9f + 0.1f * std::sin(t * 23.0f) * std::sin(t * 7.0f);
    painter.billboard(origin, glm::vec2(size * 3.2f * flicker), 0.0f,
                      {glm::vec4(1.0f, 0.4f, 0.08f, 0.35f * tint.a), EffectShape::Glow, 1.0f});
    painter.billboard(origin, glm::vec2(size * 1.3f), 0.0f,
                      {glm::vec4(1.0f, 0.7f, 0.25f, 0.9f * tint.a), EffectShape::Glow, 1.0f});
    for (int i = 0; i < 22; ++i) {
        const float period = 0.3f + 0.25f * noise(seed, i, 0);
        const float p = std::fmod(t + noise(seed, i, 1) * period, period) / period;
        const float yaw = noise(seed, i, 2) * glm::two_pi<float>();
        const glm::vec3 side(std::cos(yaw) * 0.28f, std::sin(yaw * 1.7f) * 0.2f, std::sin(yaw) * 0.28f);
        const glm::vec3 at =
            origin +
            (side * (1.0f - p * 0.5f) + behind * (p * 1.3f) + glm::vec3(0.0f, p * 0.25f, 0.0f)) * size;
        const glm::vec3 hot =
            glm::mix(glm::vec3(1.0f, 0.95f, 0.6f), glm::vec3(tint) * glm::vec3(1.0f, 0.3f, 0.04f), p);
        painter.billboard(at, glm::vec2(size * 0.8f * (1.0f - p * 0.65f)), yaw,
                          {glm::vec4(hot, (1.0f - p) * tint.a), EffectShape::Glow, 0.9f});
    }
    painter.billboard(origin, glm::vec2(size * 0.55f), 0.0f,
                      {glm::vec4(1.0f, 1.0f, 0.9f, tint.a), EffectShape::Glow, 1.0f});
    for (int i = 0; i < 14; ++i) {
        const float period = 0.6f + 0.5f * noise(seed, i, 10);
        const float p = std::fmod(t + noise(seed, i, 11) * period, period) / period;
        const float yaw = noise(seed, i, 12) * glm::two_pi<float>();
        const glm::vec3 drift(std::cos(yaw) * 0.6f, 0.5f + noise(seed, i, 13), std::sin(yaw) * 0.6f);
        const glm::vec3 at = origin + (behind * (p * 2.2f) + drift * p) * size;
        painter.billboard(at, glm::vec2(size * 0.12f), 0.0f,
                          {glm::vec4(1.0f, 0.7f + 0.3f * noise(seed, i, 14), 0.3f, (1.0f - p) * tint.a),
                           EffectShape::Glow, 1.0f});
    }
}

// A rebound: a white flash, a ring that bursts out facing the camera, and sparks.
void draw_flash(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float reach, float t,
                float duration, std::uint64_t seed) {
    // A rebound must read from the game camera, thirty units off: its burst reaches well past the size.
    const float size = reach * 1.8f;
    const float length = std::min(std::max(duration, 0.1f), 0.45f);
    const float p = std::clamp(t / length, 0.0f, 1.0f);
    if (p >= 1.0f)
        return;
    const float flash = std::clamp(1.0f - t / 0.12f, 0.0f, 1.0f);
    painter.billboard(origin, glm::vec2(size * 2.2f), 0.0f,
                      {glm::vec4(1.0f, 1.0f, 0.95f, flash * tint.a), EffectShape::Glow, 1.0f});
    painter.billboard(origin, glm::vec2(size * (0.5f + 1.0f * p)), 0.0f,
                      {glm::vec4(glm::vec3(tint), (1.0f - p) * tint.a), EffectShape::Glow, 1.0f});
    const float ring = size * (0.4f + 1.8f * (1.0f - (1.0f - p) * (1.0f - p)));
    painter.billboard(origin, glm::vec2(ring), 0.0f,
                      {glm::vec4(glm::mix(glm::vec3(tint), glm::vec3(1.0f), 0.5f), (1.0f - p) * tint.a),
                       EffectShape::Ring, 1.0f});
    draw_sparks(painter, origin, glm::vec3(1.0f, 0.8f, 0.4f), size * 1.2f, p, (1.0f - p) * tint.a, 14, seed);
}

// A portal's light: a pulsing glow, a ring, and sparks swirling round and in toward the middle.
void draw_shimmer(ScenePainter& painter, const glm::vec3& origin, const glm::vec4& tint, float size,
                  float t) {
    const float pulse = 0.85f + 0.15f * std::sin(t * 6.0f);
    painter.billboard(origin, glm::vec2(size * pulse), 0.0f, {tint, EffectShape::Glow, 1.0f});
    const glm::vec3 bright = glm::mix(glm::vec3(tint), glm::vec3(1.0f), 0.4f);
    painter.billboard(origin, glm::vec2(size * 0.8f), t * 1.5f,
                      {glm::vec4(bright, 0.8f * tint.a), EffectShape::Ring, 1.0f});
    for (int i = 0; i < 12; ++i) {
        const float p = std::fmod(t * 0.6f + static_cast<float>(i) / 12.0f, 1.0f);
        const float angle = static_cast<float>(i) * 2.4f + t * 3.0f + p * 4.0f;
        const float r = size * 0.45f * (1.0f - p);
        const glm::vec3 at =
            origin + painter.right() * (std::cos(angle) * r) + painter.up() * (std::sin(angle) * r);
        painter.billboard(
            at, glm::vec2(size * 0.12f), 0.0f,
            {glm::vec4(bright, std::sin(p * glm::pi<float>()) * tint.a), EffectShape::Glow, 1.0f});
    }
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
                        std::uint64_t seed, const glm::vec3& velocity) {
    const float t = std::max(seconds, 0.0f);
    switch (motion) {
    case ParticleMotion::Paper:
        draw_paper(painter, origin, color, size, t, duration, looping, seed);
        break;
    case ParticleMotion::Puffs:
        draw_puffs(painter, origin, color, size, t, duration, looping, seed);
        break;
    case ParticleMotion::Blast:
        draw_blast(painter, origin, color, size, looping ? std::fmod(t, std::max(duration, 0.3f)) : t,
                   duration, seed);
        break;
    case ParticleMotion::Flames:
        draw_flames(painter, origin, color, size, t, seed, velocity);
        break;
    case ParticleMotion::Flash:
        draw_flash(painter, origin, color, size, looping ? std::fmod(t, std::max(duration, 0.1f)) : t,
                   duration, seed);
        break;
    case ParticleMotion::Shimmer:
        draw_shimmer(painter, origin, color, size, t);
        break;
    }
}

} // namespace engine
