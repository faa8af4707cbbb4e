#pragma once
// Music made in code: a piece is notes played on a few instruments. Each instrument is a synthesiser
// recipe rendered once, at the output's rate; a note plays it shifted by some semitones (read faster or
// slower), at a gain and a pan, for a length after which it fades out quickly. A looping piece repeats
// exactly every `seconds`; notes ringing past its end overlap the start of the next pass.
//
// Notes belong to layers (0 .. Mixer::layer_count - 1) that can be faded in and out while the piece
// plays: a layer of the same piece makes it more tense without losing its place in the bar.

#include "platform/services/Mixer.hpp"
#include "platform/services/Synth.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {

struct MusicNote {
    float start = 0.0f;  // seconds from the piece's start, inside it
    float length = 0.2f; // seconds it sounds before it fades
    int instrument = 0;
    float semitones = 0.0f; // above the instrument as its recipe sounds
    float gain = 1.0f;
    float pan = 0.0f; // -1 left .. 1 right
    int layer = 0;
};

struct MusicPiece {
    std::vector<SoundRecipe> instruments;
    std::vector<MusicNote> notes; // in any order
    float seconds = 0.0f;
    bool loop = true;
    float gain = 1.0f; // on every note
};

// Instruments rendered at one rate, kept for every piece that uses the same recipe: pieces of one game
// share most of theirs, and each is rendered once.
class InstrumentSamples {
public:
    explicit InstrumentSamples(int sample_rate) : m_sample_rate(sample_rate) {}
    std::shared_ptr<const std::vector<float>> get(const SoundRecipe& recipe);

private:
    int m_sample_rate;
    std::vector<std::pair<SoundRecipe, std::shared_ptr<const std::vector<float>>>> m_rendered;
};

// A piece at one sample rate, as the mixer plays it. It keeps everything the mixer's piece points to;
// keep it alive while the mixer may play it.
class RenderedMusic {
public:
    RenderedMusic(const MusicPiece& piece, int sample_rate);
    RenderedMusic(const MusicPiece& piece, int sample_rate, InstrumentSamples& instruments);
    RenderedMusic(const RenderedMusic&) = delete;
    RenderedMusic& operator=(const RenderedMusic&) = delete;

    const MixerPiece& mixer_piece() const { return m_piece; }

private:
    std::vector<std::shared_ptr<const std::vector<float>>> m_samples;
    std::vector<std::span<const float>> m_instruments;
    std::vector<MixerNote> m_notes;
    MixerPiece m_piece;
};

} // namespace engine
