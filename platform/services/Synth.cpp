/*
 * Renders a recipe into samples by adding its layers into one buffer. synthesise() sizes the
 * buffer, lets render_layer() add each layer through its oscillator, filter and envelope, then
 * applies the recipe's gain, scales down peaks above 1 and fades the edges of sounds that do not
 * loop.
 */
#include "platform/services/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
constexpr float edge_fade_seconds = 0.004f; // long enough that no edge clicks, short enough to hear nothing

// A small fixed-seed generator: the same recipe always renders the same noise.
class Noise {
public:
    // Xorshift steps keep a nonzero state nonzero, so the noise never gets stuck; the division
    // maps the 32-bit state onto -1..1.
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t m_state = 0x9e3779b9u;
};

float wave_value(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle: {
        // The fraction of a cycle, also right when modulation pushes the phase below zero or past
        // one turn. A fraction of 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        const float u = phase / two_pi - std::floor(phase / two_pi);
        return 4.0f * std::abs(u - 0.5f) - 1.0f;
    }
    case Wave::Square:
        // Softened: a hard square is harsh at these levels.
        return std::tanh(3.0f * std::sin(phase));
    case Wave::Noise:
        return 0.0f;
    }
    return 0.0f;
}

void render_layer(const ToneLayer& layer, int sample_rate, std::vector<float>& out, bool wrap) {
    const float length = layer.envelope.length();
    const auto first = static_cast<std::size_t>(layer.start * static_cast<float>(sample_rate));
    const auto count = static_cast<std::size_t>(length * static_cast<float>(sample_rate));
    const float dt = 1.0f / static_cast<float>(sample_rate);
    // The exponential glide as a per-sample factor, so no sample pays for an exp().
    const float glide =
        layer.frequency_end > 0.0f && count > 0
            ? std::pow(layer.frequency_end / layer.frequency, 1.0f / static_cast<float>(count))
            : 1.0f;
    // The share of the gap to the input that the filter closes per sample. A share of 1 passes the
    // signal unchanged; 1000 Hz at a rate of 48000 gives about 0.12.
    const float smoothing = layer.lowpass > 0.0f
                                ? 1.0f - std::exp(-two_pi * layer.lowpass / static_cast<float>(sample_rate))
                                : 1.0f;
    Noise noise;
    float phase = 0.0f;
    float mod_phase = 0.0f;
    float filtered = 0.0f;
    float frequency = layer.frequency;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * dt;
        float value;
        if (layer.wave == Wave::Noise) {
            value = noise.next();
        } else {
            const float modulation = layer.fm_ratio > 0.0f ? layer.fm_index * std::sin(mod_phase) : 0.0f;
            value = wave_value(layer.wave, phase + modulation);
        }
        filtered += smoothing * (value - filtered);
        phase += two_pi * frequency * dt;
        // Dropping whole turns keeps the phase small, so float precision does not fade over a long
        // layer.
        if (phase >= two_pi)
            phase -= two_pi;
        mod_phase += two_pi * frequency * layer.fm_ratio * dt;
        if (mod_phase >= two_pi)
            mod_phase -= two_pi;
        frequency *= glide;

        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap)
                break;
            // In a loop of 1000 samples, position 1010 adds to sample 10.
            at %= out.size();
        }
        out[at] += filtered * layer.gain * layer.envelope.level(t);
    }
}

} // namespace

// Takes each stage's length off t in turn, so t is local to the stage tested. A stage of zero
// length fails its test and is never divided by. With the default envelope, t = 0.055 is 0.05 into
// the decay and gives 0.5.
float Envelope::level(float t) const {
    if (t < 0.0f)
        return 0.0f;
    if (t < attack)
        return t / attack;
    t -= attack;
    if (t < decay)
        return 1.0f + (sustain - 1.0f) * (t / decay);
    t -= decay;
    if (t < hold)
        return sustain;
    t -= hold;
    if (t < release)
        return sustain * (1.0f - t / release);
    return 0.0f;
}

std::vector<float> synthesise(const SoundRecipe& recipe, int sample_rate) {
    const bool loop = recipe.loop_seconds > 0.0f;
    float seconds = recipe.loop_seconds;
    if (!loop)
        for (const ToneLayer& layer : recipe.layers)
            seconds = std::max(seconds, layer.start + layer.envelope.length());
    // The extra sample keeps the buffer from being empty, which the wrap's modulo relies on.
    std::vector<float> out(static_cast<std::size_t>(seconds * static_cast<float>(sample_rate)) + 1, 0.0f);
    for (const ToneLayer& layer : recipe.layers)
        render_layer(layer, sample_rate, out, loop);

    float peak = 0.0f;
    for (float& sample : out) {
        sample *= recipe.gain;
        peak = std::max(peak, std::abs(sample));
    }
    // Only scales down, so a quiet sound keeps its level; with a peak of 1.6, a sample of 0.8
    // becomes 0.5.
    if (peak > 1.0f)
        for (float& sample : out)
            sample /= peak;
    // A loop gets no fade, which would be heard as a dip at every repeat.
    if (!loop) {
        // Capped at half the buffer so that the two fades never overlap in a very short sound.
        const auto fade = std::min(out.size() / 2, static_cast<std::size_t>(edge_fade_seconds * sample_rate));
        for (std::size_t i = 0; i < fade; ++i) {
            const float level = static_cast<float>(i) / static_cast<float>(fade);
            out[i] *= level;
            out[out.size() - 1 - i] *= level;
        }
    }
    return out;
}

} // namespace engine
