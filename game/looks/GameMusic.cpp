#include "game/looks/GameMusic.hpp"

#include "platform/services/Sound.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

using engine::Envelope;
using engine::MusicPiece;
using engine::SoundRecipe;
using engine::ToneLayer;
using engine::Wave;

namespace {

// ---- instruments ----

enum Instrument : int { Pad, Bass, Pluck, Bell, Kick, Snare, Hat, Pulse, Brass };
// The MIDI note each instrument's recipe sounds (drums are played as they are).
constexpr std::array<int, 9> instrument_note{60, 36, 72, 84, 0, 0, 0, 72, 60};

float hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

ToneLayer layer(Wave wave, float frequency, Envelope envelope, float gain, float lowpass = 0.0f) {
    ToneLayer made;
    made.wave = wave;
    made.frequency = frequency;
    made.envelope = envelope;
    made.gain = gain;
    made.lowpass = lowpass;
    return made;
}

std::vector<SoundRecipe> instruments() {
    std::vector<SoundRecipe> made(instrument_note.size());
    const float c4 = hz(60);
    // A warm pad: two triangles a little apart beat slowly against each other; long enough to hold two
    // bars even played a fifth up.
    const Envelope pad{0.35f, 0.6f, 0.75f, 3.5f, 1.0f};
    made[Pad] = SoundRecipe{{layer(Wave::Triangle, c4, pad, 0.5f, 1400.0f),
                             layer(Wave::Triangle, c4 * 1.0045f, pad, 0.5f, 1400.0f),
                             layer(Wave::Sine, c4 * 0.5f, pad, 0.3f)},
                            1.0f,
                            0.0f};
    made[Bass] =
        SoundRecipe{{layer(Wave::Sine, hz(36), Envelope{0.004f, 1.2f, 0.2f, 0.0f, 0.2f}, 0.8f),
                     layer(Wave::Triangle, hz(36), Envelope{0.004f, 0.5f, 0.0f, 0.0f, 0.1f}, 0.5f, 700.0f)},
                    1.0f,
                    0.0f};
    ToneLayer pluck = layer(Wave::Triangle, hz(72), Envelope{0.004f, 0.7f, 0.0f, 0.0f, 0.05f}, 0.8f);
    pluck.fm_ratio = 2.0f;
    pluck.fm_index = 0.7f;
    made[Pluck] = SoundRecipe{
        {pluck, layer(Wave::Sine, hz(60), Envelope{0.004f, 0.5f, 0.0f, 0.0f, 0.05f}, 0.3f)}, 1.0f, 0.0f};
    ToneLayer bell = layer(Wave::Sine, hz(84), Envelope{0.002f, 1.6f, 0.0f, 0.0f, 0.1f}, 0.8f);
    bell.fm_ratio = 3.5f;
    bell.fm_index = 1.2f;
    made[Bell] = SoundRecipe{{bell}, 1.0f, 0.0f};
    ToneLayer kick = layer(Wave::Sine, 150.0f, Envelope{0.002f, 0.32f, 0.0f, 0.0f, 0.02f}, 1.0f);
    kick.frequency_end = 42.0f;
    made[Kick] = SoundRecipe{
        {kick, layer(Wave::Noise, 0.0f, Envelope{0.001f, 0.012f, 0.0f, 0.0f, 0.005f}, 0.3f, 3000.0f)},
        1.0f,
        0.0f};
    ToneLayer body = layer(Wave::Sine, 200.0f, Envelope{0.002f, 0.1f, 0.0f, 0.0f, 0.02f}, 0.5f);
    body.frequency_end = 150.0f;
    made[Snare] = SoundRecipe{
        {layer(Wave::Noise, 0.0f, Envelope{0.001f, 0.18f, 0.0f, 0.0f, 0.03f}, 0.8f, 5000.0f), body},
        1.0f,
        0.0f};
    made[Hat] = SoundRecipe{
        {layer(Wave::Noise, 0.0f, Envelope{0.001f, 0.045f, 0.0f, 0.0f, 0.01f}, 0.7f)}, 1.0f, 0.0f};
    made[Pulse] = SoundRecipe{
        {layer(Wave::Square, hz(72), Envelope{0.003f, 0.16f, 0.0f, 0.0f, 0.03f}, 0.6f, 2400.0f)}, 1.0f, 0.0f};
    const Envelope brass{0.03f, 0.3f, 0.65f, 2.2f, 0.7f};
    made[Brass] = SoundRecipe{{layer(Wave::Square, hz(60), brass, 0.5f, 1600.0f),
                               layer(Wave::Triangle, hz(60) * 1.003f, brass, 0.5f)},
                              1.0f,
                              0.0f};
    return made;
}

// ---- harmony ----

struct Chord {
    int root = 0; // pitch class, 0 = C
    bool minor = false;
    bool seventh = false;

    std::array<int, 4> tones() const {
        return {root, root + (minor ? 3 : 4), root + 7, root + (minor ? 10 : 11)};
    }
    int tone_count() const { return seventh ? 4 : 3; }
    bool has(int midi) const {
        for (int i = 0; i < tone_count(); ++i)
            if ((midi - tones()[static_cast<std::size_t>(i)] + 120) % 12 == 0)
                return true;
        return false;
    }
};

constexpr Chord maj(int root, bool seventh = false) {
    return Chord{root, false, seventh};
}
constexpr Chord min(int root, bool seventh = false) {
    return Chord{root, true, seventh};
}

constexpr int C = 0, D = 2, E = 4, F = 5, G = 7, A = 9, Bb = 10, B = 11;

// The MIDI note of pitch class `pc` in [low, low + 12).
int in_octave(int pc, int low) {
    return low + ((pc - low) % 12 + 12) % 12;
}

// A small fixed-seed generator: the same seed always composes the same melody.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    std::uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t m_state;
};

// ---- the score ----

class Score {
public:
    Score(float bpm, int bars, float gain, bool loop = true) : m_beat(60.0f / bpm) {
        m_piece.instruments = instruments();
        m_piece.seconds = static_cast<float>(bars) * 4.0f * m_beat;
        m_piece.loop = loop;
        m_piece.gain = gain;
    }

    // A note `beats_long` from beat `at` (counted from the piece's start).
    void add(Instrument instrument, float at, float beats_long, int midi, float gain, float pan = 0.0f,
             int layer = 0) {
        const int base = instrument_note[static_cast<std::size_t>(instrument)];
        m_piece.notes.push_back(engine::MusicNote{at * m_beat, beats_long * m_beat, instrument,
                                                  static_cast<float>(base == 0 ? 0 : midi - base), gain, pan,
                                                  layer});
    }
    void hit(Instrument drum, float at, float gain, float pan = 0.0f, int layer = 0) {
        add(drum, at, 1.0f, 0, gain, pan, layer);
    }

    // The chord held as a pad over `beats`, voiced close around middle C.
    void pad(const Chord& chord, float at, float beats, float gain) {
        for (int i = 0; i < chord.tone_count(); ++i) {
            const int midi = in_octave(chord.tones()[static_cast<std::size_t>(i)], 55);
            add(Pad, at, beats, midi, gain, i % 2 == 0 ? -0.45f : 0.45f);
        }
    }

    MusicPiece take() { return std::move(m_piece); }

private:
    float m_beat;
    MusicPiece m_piece;
};

// Rhythms of one bar in eighths: where notes start.
constexpr std::array<std::array<bool, 8>, 6> rhythms{{
    {true, false, true, false, true, true, false, false},
    {true, false, false, true, false, false, true, false},
    {false, true, true, false, true, false, true, true},
    {true, true, false, true, false, true, false, false},
    {true, false, true, true, false, false, true, false},
    {true, false, false, false, true, false, true, false},
}};
constexpr std::array<bool, 8> cadence{true, false, false, false, false, false, false, false};

// A melody over `chords` (one a bar, from bar `first`) between MIDI notes `low` and `high`: strong beats
// on chord tones, the others on the scale, moving mostly by steps. Every fourth bar ends its phrase on
// a long chord tone. Bars two apart share a rhythm, so the phrases answer each other.
void melody(Score& score, int first, std::span<const Chord> chords, std::span<const int> scale,
            std::uint32_t seed, int low, int high, Instrument instrument, float gain, float pan = 0.0f) {
    Dice dice(seed);
    std::array<int, 2> bar_rhythm{dice.below(static_cast<int>(rhythms.size())),
                                  dice.below(static_cast<int>(rhythms.size()))};
    int previous = (low + high) / 2;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const bool last_of_phrase = bar % 4 == 3;
        const auto& onsets =
            last_of_phrase ? cadence : rhythms[static_cast<std::size_t>(bar_rhythm[bar % 2])];
        if (bar % 4 == 3)
            bar_rhythm[dice.below(2)] = dice.below(static_cast<int>(rhythms.size()));
        for (int slot = 0; slot < 8; ++slot) {
            if (!onsets[static_cast<std::size_t>(slot)])
                continue;
            int next_onset = slot + 1;
            while (next_onset < 8 && !onsets[static_cast<std::size_t>(next_onset)])
                ++next_onset;
            const bool strong = slot % 4 == 0;
            constexpr int moves[] = {-3, -2, -1, -1, 1, 1, 2, 3, 4, -4};
            const int target = std::clamp(previous + moves[dice.below(10)], low, high);
            // The nearest allowed note to the target: a chord tone on strong beats, else in the scale.
            int chosen = target;
            for (int distance = 0; distance < 12; ++distance) {
                const int up = target + distance, down = target - distance;
                // A new note each time but at a phrase's end: the same one struck again only stalls.
                const auto allowed = [&](int midi) {
                    if (midi < low || midi > high || (midi == previous && !last_of_phrase))
                        return false;
                    if (strong || last_of_phrase)
                        return chord.has(midi);
                    return std::find(scale.begin(), scale.end(), midi % 12) != scale.end();
                };
                if (allowed(down)) {
                    chosen = down;
                    break;
                }
                if (allowed(up)) {
                    chosen = up;
                    break;
                }
            }
            previous = chosen;
            const float beats = static_cast<float>(next_onset - slot) * 0.5f;
            score.add(instrument, static_cast<float>(first + static_cast<int>(bar)) * 4.0f + slot * 0.5f,
                      beats * 0.9f, chosen, gain * (strong ? 1.0f : 0.8f), pan);
        }
    }
}

// Chord tones rising and falling in eighths (or sixteenths) through each bar.
void arpeggio(Score& score, int first, std::span<const Chord> chords, int low, Instrument instrument,
              float gain, float step_beats, int layer = 0) {
    constexpr int order[] = {0, 1, 2, 3, 2, 1, 0, 1};
    const int steps = static_cast<int>(4.0f / step_beats);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        // Root, third, fifth and octave upward from the root's note at or above `low`.
        const auto tones = chords[bar].tones();
        const int root = in_octave(tones[0], low);
        for (int step = 0; step < steps; ++step) {
            const int index = order[step % 8];
            const int midi =
                index == 3 ? root + 12 : root + tones[static_cast<std::size_t>(index)] - tones[0];
            score.add(instrument,
                      static_cast<float>(first + static_cast<int>(bar)) * 4.0f + step * step_beats,
                      step_beats * 0.9f, midi, gain, step % 2 == 0 ? -0.5f : 0.5f, layer);
        }
    }
}

float at_bar(int bar, float beat = 0.0f) {
    return static_cast<float>(bar) * 4.0f + beat;
}

} // namespace

// ---- the title theme ----

// 90 beats a minute, 24 bars: 64 s. An intro of pad and bells; a first tune over pad and bass; a middle
// in D minor with plucked arpeggios, a soft beat and a bell counter-melody; the tune again an octave up
// with its own turns, which leads back round to the intro.
MusicPiece compose_title_theme() {
    Score score(90.0f, 24, 0.3f);
    constexpr int scale[] = {F, G, A, Bb, C, D, E};
    const std::array<Chord, 4> intro{maj(F, true), min(D, true), maj(Bb, true), maj(C)};
    const std::array<Chord, 8> tune{maj(F), min(A), maj(Bb), maj(C), maj(F), min(A), min(G, true), maj(C)};
    const std::array<Chord, 8> middle{min(D), maj(Bb), maj(F), maj(C), min(D), maj(Bb), min(G), maj(C, true)};
    const std::array<Chord, 4> coda{maj(F), min(A), maj(Bb, true), maj(C)};

    int bar = 0;
    for (const Chord& chord : intro) {
        score.pad(chord, at_bar(bar), 4.0f, 0.14f);
        score.add(Bass, at_bar(bar), 4.0f, in_octave(chord.root, 36), 0.25f);
        score.add(Bell, at_bar(bar, 0.0f), 1.5f, in_octave(chord.tones()[2], 72), 0.12f, -0.4f);
        score.add(Bell, at_bar(bar, 1.5f), 1.5f, in_octave(chord.tones()[1], 76), 0.1f, 0.4f);
        score.add(Bell, at_bar(bar, 3.0f), 1.0f, in_octave(chord.root, 72), 0.08f, 0.0f);
        ++bar;
    }
    const auto tune_bars = [&](std::span<const Chord> chords, std::uint32_t seed, int low, int high) {
        const int first = bar;
        for (const Chord& chord : chords) {
            score.pad(chord, at_bar(bar), 4.0f, 0.11f);
            score.add(Bass, at_bar(bar), 2.0f, in_octave(chord.root, 36), 0.38f);
            score.add(Bass, at_bar(bar, 2.0f), 2.0f, in_octave(chord.root + 7, 36), 0.3f);
            for (int eighth = 0; eighth < 8; ++eighth)
                score.hit(Hat, at_bar(bar, eighth * 0.5f), eighth % 2 == 0 ? 0.05f : 0.08f, 0.45f);
            ++bar;
        }
        melody(score, first, chords, scale, seed, low, high, Pluck, 0.3f);
    };
    tune_bars(tune, 11, 65, 81);
    {
        const int first = bar;
        for (const Chord& chord : middle) {
            score.pad(chord, at_bar(bar), 4.0f, 0.09f);
            score.add(Bass, at_bar(bar), 1.5f, in_octave(chord.root, 36), 0.4f);
            score.add(Bass, at_bar(bar, 1.5f), 2.5f, in_octave(chord.root, 36), 0.3f);
            score.hit(Kick, at_bar(bar), 0.4f);
            score.hit(Kick, at_bar(bar, 2.5f), 0.3f);
            score.hit(Snare, at_bar(bar, 2.0f), 0.16f, 0.1f);
            for (int eighth = 0; eighth < 8; ++eighth)
                score.hit(Hat, at_bar(bar, eighth * 0.5f), eighth % 2 == 0 ? 0.06f : 0.1f, 0.45f);
            ++bar;
        }
        arpeggio(score, first, middle, 57, Pluck, 0.16f, 0.5f);
        melody(score, first, middle, scale, 23, 79, 91, Bell, 0.1f, -0.2f);
    }
    tune_bars(coda, 37, 72, 86);
    return score.take();
}

// ---- the match theme ----

// 128 beats a minute, 36 bars: 67.5 s. A groove in A minor with the full beat; a melody over it; a
// breakdown on other chords with half-time drums and bells, building back; the melody again higher and
// busier; a turnaround with a fill. The tense layer runs under all of it: a sixteenth pulse on the chord,
// a ticking bell and sixteenth hats, faded in when the clock runs low.
MusicPiece compose_match_theme() {
    Score score(128.0f, 36, 0.27f);
    constexpr int scale[] = {A, B, C, D, E, F, G};
    const std::array<Chord, 8> groove{min(A), maj(F), maj(C), maj(G), min(A), maj(F), maj(C), maj(G)};
    const std::array<Chord, 8> tune{min(A), maj(F), maj(C), maj(G), min(A), maj(F), min(D), maj(E)};
    const std::array<Chord, 8> breakdown{maj(F, true), maj(G), min(E), min(A),
                                         maj(F),       maj(G), min(D), maj(E)};
    const std::array<Chord, 8> lift{min(A), maj(F), maj(C), maj(G), min(A), maj(F), maj(E), maj(E)};
    const std::array<Chord, 4> turn{min(D), maj(E), min(A), min(A)};

    std::vector<Chord> all;
    for (const std::span<const Chord> section :
         {std::span<const Chord>(groove), std::span<const Chord>(tune), std::span<const Chord>(breakdown),
          std::span<const Chord>(lift), std::span<const Chord>(turn)})
        all.insert(all.end(), section.begin(), section.end());

    for (int bar = 0; bar < static_cast<int>(all.size()); ++bar) {
        const Chord& chord = all[static_cast<std::size_t>(bar)];
        const bool quiet = bar >= 16 && bar < 20;    // the breakdown's first half
        const bool building = bar >= 20 && bar < 24; // its second half
        const bool fill = bar == 15 || bar == 31 || bar == 35;
        score.pad(chord, at_bar(bar), 4.0f, quiet ? 0.12f : 0.08f);

        // Bass: driving eighths with octave jumps, long notes in the breakdown.
        if (quiet) {
            score.add(Bass, at_bar(bar), 4.0f, in_octave(chord.root, 33), 0.4f);
        } else {
            constexpr int jumps[] = {0, 0, 12, 0, 0, 12, 0, 7};
            for (int eighth = 0; eighth < 8; ++eighth)
                score.add(Bass, at_bar(bar, eighth * 0.5f), 0.4f, in_octave(chord.root, 33) + jumps[eighth],
                          eighth % 2 == 0 ? 0.4f : 0.3f);
        }

        // Drums.
        for (int beat = 0; beat < 4; ++beat) {
            const float on = at_bar(bar, static_cast<float>(beat));
            if (quiet) {
                if (beat == 2)
                    score.hit(Snare, on, 0.22f, 0.1f);
                score.hit(Hat, on + 0.5f, 0.07f, 0.45f);
                continue;
            }
            if (!building || beat % 2 == 0)
                score.hit(Kick, on, 0.55f);
            if (beat % 2 == 1)
                score.hit(Snare, on, 0.3f, 0.1f);
            score.hit(Hat, on, 0.06f, 0.45f);
            score.hit(Hat, on + 0.5f, 0.1f, 0.45f);
        }
        if (fill)
            for (int sixteenth = 0; sixteenth < 4; ++sixteenth)
                score.hit(Snare, at_bar(bar, 3.0f + sixteenth * 0.25f), 0.12f + 0.05f * sixteenth, -0.1f);

        // The tense layer.
        const auto tones = chord.tones();
        constexpr int pulse_order[] = {0, 2, 1, 2};
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const float on = at_bar(bar, sixteenth * 0.25f);
            const int midi = in_octave(tones[static_cast<std::size_t>(pulse_order[sixteenth % 4])], 69);
            score.add(Pulse, on, 0.2f, midi, sixteenth % 4 == 0 ? 0.4f : 0.28f,
                      sixteenth % 2 == 0 ? -0.55f : 0.55f, tense_layer);
            score.hit(Hat, on, sixteenth % 2 == 0 ? 0.08f : 0.12f, -0.35f, tense_layer);
        }
        for (int beat = 0; beat < 4; ++beat)
            score.add(Bell, at_bar(bar, static_cast<float>(beat)), 0.3f, beat % 2 == 0 ? 96 : 91, 0.12f,
                      beat % 2 == 0 ? 0.5f : -0.5f, tense_layer);
    }

    melody(score, 8, tune, scale, 5, 64, 81, Pluck, 0.32f);
    arpeggio(score, 16, breakdown, 64, Bell, 0.07f, 0.5f);
    melody(score, 20, std::span<const Chord>(breakdown).subspan(4), scale, 17, 69, 84, Pluck, 0.24f, 0.2f);
    melody(score, 24, lift, scale, 29, 69, 88, Pluck, 0.32f);
    melody(score, 24, lift, scale, 41, 52, 64, Brass, 0.12f, -0.25f);
    melody(score, 32, turn, scale, 53, 64, 81, Pluck, 0.3f);
    return score.take();
}

// ---- the stings ----

// A won match: a dominant stab, then C major held with a rising bell and a big hit. About 2.5 s.
MusicPiece compose_win_sting() {
    Score score(120.0f, 2, 0.45f, false);
    for (const int midi : {55, 59, 62, 67})
        score.add(Brass, 0.0f, 0.7f, midi, 0.2f, midi % 2 == 0 ? -0.3f : 0.3f);
    for (const int midi : {60, 64, 67, 72, 76})
        score.add(Brass, 1.0f, 3.0f, midi, 0.2f, midi % 2 == 0 ? -0.3f : 0.3f);
    score.add(Bass, 1.0f, 3.0f, 36, 0.55f);
    score.hit(Kick, 0.0f, 0.5f);
    score.hit(Kick, 1.0f, 0.7f);
    score.hit(Snare, 1.0f, 0.35f);
    for (int i = 0; i < 6; ++i)
        score.add(Bell, 1.0f + i * 0.25f, 1.5f,
                  std::array{72, 76, 79, 84, 88, 91}[static_cast<std::size_t>(i)], 0.14f, -0.5f + 0.2f * i);
    return score.take();
}

// A lost match: two falling chords into C minor, low and held, with a bell sinking under it. About 3 s.
MusicPiece compose_lose_sting() {
    Score score(96.0f, 2, 0.5f, false);
    for (const int midi : {56, 60, 63})
        score.add(Brass, 0.0f, 1.4f, midi, 0.2f, midi % 2 == 0 ? -0.3f : 0.3f);
    for (const int midi : {55, 59, 62})
        score.add(Brass, 1.5f, 1.4f, midi, 0.2f, midi % 2 == 0 ? -0.3f : 0.3f);
    for (const int midi : {48, 55, 60, 63})
        score.add(Pad, 3.0f, 3.0f, midi, 0.2f, midi % 2 == 0 ? -0.3f : 0.3f);
    score.add(Bass, 0.0f, 1.4f, 32, 0.5f);
    score.add(Bass, 1.5f, 1.4f, 31, 0.5f);
    score.add(Bass, 3.0f, 3.0f, 24, 0.55f);
    for (int i = 0; i < 4; ++i)
        score.add(Bell, 3.0f + i * 0.5f, 1.5f, std::array{75, 74, 72, 67}[static_cast<std::size_t>(i)], 0.12f,
                  0.3f - 0.2f * i);
    return score.take();
}

void define_game_music(engine::Sound& sound) {
    sound.define_music(title_theme, compose_title_theme());
    sound.define_music(match_theme, compose_match_theme());
    sound.define_music(win_sting, compose_win_sting());
    sound.define_music(lose_sting, compose_lose_sting());
}
