/*
 * Turns a written piece of music into the frames, gains and sample spans the mixer plays. Each
 * instrument is synthesised once per distinct recipe and shared through a cache; notes are then
 * converted, filtered and sorted, and a MixerPiece is set up to view the results.
 */
#include "platform/services/Music.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest frame; negative times become 0, as the result is unsigned.
std::uint32_t frames_of(float seconds, int sample_rate) {
    return static_cast<std::uint32_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(sample_rate)));
}

} // namespace

std::shared_ptr<const std::vector<float>> InstrumentSamples::get(const SoundRecipe& recipe) {
    for (const auto& [known, samples] : m_rendered)
        if (known == recipe)
            return samples;
    auto samples = std::make_shared<const std::vector<float>>(synthesise(recipe, m_sample_rate));
    m_rendered.emplace_back(recipe, samples);
    return samples;
}

// Its instruments rendered for it alone (the cache lasts until the end of the delegation).
RenderedMusic::RenderedMusic(const MusicPiece& piece, int sample_rate)
    : RenderedMusic(piece, sample_rate, *std::make_unique<InstrumentSamples>(sample_rate)) {}

RenderedMusic::RenderedMusic(const MusicPiece& piece, int sample_rate, InstrumentSamples& instruments) {
    m_samples.reserve(piece.instruments.size());
    for (const SoundRecipe& recipe : piece.instruments)
        m_samples.push_back(instruments.get(recipe));
    // The spans view sample vectors that m_samples keeps alive, even after the cache is gone.
    for (const auto& samples : m_samples)
        m_instruments.emplace_back(*samples);

    // At least one frame, because the mixer takes a zero-length piece as a stop.
    const std::uint32_t length = std::max<std::uint32_t>(1, frames_of(piece.seconds, sample_rate));
    m_notes.reserve(piece.notes.size());
    for (const MusicNote& note : piece.notes) {
        const std::uint32_t start = frames_of(note.start, sample_rate);
        if (note.instrument < 0 || static_cast<std::size_t>(note.instrument) >= m_samples.size() ||
            start >= length || note.layer < 0 || note.layer >= Mixer::layer_count)
            continue;
        Mixer::Gains gains = Mixer::pan_gains(note.pan);
        const float gain = note.gain * piece.gain;
        // Twelve semitones double the step: +12 gives 2, -12 gives 0.5, 0 gives 1.
        m_notes.push_back(MixerNote{start, frames_of(note.length, sample_rate),
                                    static_cast<std::uint16_t>(note.instrument),
                                    static_cast<std::uint8_t>(note.layer), std::exp2(note.semitones / 12.0f),
                                    gains.left * gain, gains.right * gain});
    }
    // The mixer walks the notes with a single forward cursor, so an unsorted note would hold back
    // those behind it.
    std::stable_sort(m_notes.begin(), m_notes.end(),
                     [](const MixerNote& a, const MixerNote& b) { return a.start < b.start; });
    // Built last: it views m_notes and m_instruments, and growing either afterwards could leave it
    // dangling.
    m_piece = MixerPiece{m_instruments, m_notes, length, piece.loop};
}

} // namespace engine
