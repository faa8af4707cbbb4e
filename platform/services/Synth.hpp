#pragma once
// Sounds made in code: a recipe of tone layers, each a waveform (sine, triangle, square or noise) with a
// pitch that glides from one frequency to another, optional FM (a sine modulator at a ratio of the
// carrier), a one-pole low-pass for noise, and an attack / decay / sustain / release envelope. A recipe
// renders once, at start-up, into mono float samples in -1..1.
//
// Every rendering starts and ends at zero (a few milliseconds of fade at each edge) so a cue never
// clicks. A recipe with `loop_seconds` set renders exactly that long, with the tails of layers that run
// past the end wrapped round to the start, so the loop repeats seamlessly.

#include <vector>

namespace engine {

enum class Wave { Sine, Triangle, Square, Noise };

// Seconds, except `sustain` (a level, 0..1 of the layer's peak).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float hold = 0.0f; // time at the sustain level before the release
    float release = 0.05f;

    float length() const { return attack + decay + hold + release; }
    // The level at `t` seconds after the layer's start: 0 before and after.
    float level(float t) const;
    bool operator==(const Envelope&) const = default;
};

struct ToneLayer {
    Wave wave = Wave::Sine;
    float start = 0.0f;         // seconds after the sound's start
    float frequency = 440.0f;   // Hz at the start
    float frequency_end = 0.0f; // Hz at the end of the envelope (exponential glide); 0: no glide
    float fm_ratio = 0.0f;      // modulator frequency as a multiple of the carrier; 0: no FM
    float fm_index = 0.0f;      // modulation depth in radians
    float lowpass = 0.0f;       // Hz cut-off of a one-pole low-pass; 0: none
    float gain = 1.0f;          // peak level of the layer
    Envelope envelope;
    bool operator==(const ToneLayer&) const = default;
};

struct SoundRecipe {
    std::vector<ToneLayer> layers;
    float gain = 1.0f;         // applied to the sum of the layers
    float loop_seconds = 0.0f; // > 0: a loop of exactly this length
    bool operator==(const SoundRecipe&) const = default;
};

// Mono samples at `sample_rate`, each in -1..1 (layers that sum above 1 are scaled down to fit).
std::vector<float> synthesise(const SoundRecipe& recipe, int sample_rate);

} // namespace engine
