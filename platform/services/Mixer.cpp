/*
 * Mixes effects and music into the device's buffer in blocks of at most 256 frames. The game's
 * thread queues requests in a ring and stores target volumes; render() takes the waiting requests
 * once per call, then works block by block. Within a block, sequence() first turns the piece's due
 * notes into voices, then effects and notes are summed into one buffer per bus, and a last pass
 * over the frames applies volumes, ducking, master gain and the limiter. Voices keep their
 * position between blocks, so a sound can span many of them.
 */
#include "platform/services/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float master_gain = 0.7f;  // headroom for several cues at once
constexpr float limiter_knee = 0.8f; // below this the limiter leaves the signal alone
constexpr float volume_glide_seconds = 0.01f;
constexpr float layer_glide_seconds = 0.5f;
constexpr float note_release_seconds = 0.06f; // a note's end: short, so rhythms stay crisp
constexpr float piece_release_seconds = 0.4f; // the notes of a piece replaced or stopped
// Ducking: while effects sound, the music drops by up to `duck_depth` of its level, fully once the
// effects peak at `duck_full_level`, and comes back over about `duck_recover_seconds` after them.
constexpr float duck_depth = 0.5f;
constexpr float duck_full_level = 0.12f;
constexpr float duck_recover_seconds = 0.15f;
constexpr float duck_smooth_seconds = 0.005f;

// tanh(x) for x >= 0 within 2 %, without its cost: a busy moment runs every frame through here.
float soft_saturate(float x) {
    // The fraction below reaches exactly 1 at x = 3 (3 * 36 / 108), so the cut-off joins it
    // without a jump.
    if (x >= 3.0f)
        return 1.0f;
    const float square = x * x;
    return x * (27.0f + square) / (27.0f + 9.0f * square);
}

// Squeezes what lies above the knee into the room left below 1, keeping the sign: 1.0 is 0.2 over,
// soft_saturate(1) gives about 0.78, and the result is about 0.956.
float limit(float x) {
    const float magnitude = std::abs(x);
    if (magnitude <= limiter_knee)
        return x;
    const float room = 1.0f - limiter_knee;
    const float shaped = limiter_knee + room * soft_saturate((magnitude - limiter_knee) / room);
    return std::copysign(shaped, x);
}

// The step that covers 1 in `seconds`: 0.01 s at 48000 frames a second gives 1/480. Both arguments
// must be above zero.
float per_frame(float seconds, int rate) {
    return 1.0f / (seconds * static_cast<float>(rate));
}

// Moves by at most `step`; the clamp makes the last move land on the target instead of swinging
// around it.
float glide(float value, float target, float step) {
    return value + std::clamp(target - value, -step, step);
}

} // namespace

// Glides and releases are linear steps per frame. The two duck values are exponential instead: the
// follower keeps a factor that leaves about 37 % after duck_recover_seconds, and the approach is
// the share of the remaining distance covered each frame.
Mixer::Mixer(int sample_rate)
    : m_sample_rate(sample_rate), m_bus_glide(per_frame(volume_glide_seconds, sample_rate)),
      m_layer_glide(per_frame(layer_glide_seconds, sample_rate)),
      m_note_release(per_frame(note_release_seconds, sample_rate)),
      m_piece_release(per_frame(piece_release_seconds, sample_rate)),
      m_follow_fall(std::exp(-per_frame(duck_recover_seconds, sample_rate))),
      m_duck_approach(1.0f - std::exp(-per_frame(duck_smooth_seconds, sample_rate))) {}

Mixer::Gains Mixer::pan_gains(float pan) {
    // Maps -1..1 to a quarter circle. Pan 0 is 45 degrees, where sqrt(2) * cos and sqrt(2) * sin
    // are both 1; a full pan gives about 1.41 on one side and 0 on the other.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    return Gains{std::numbers::sqrt2_v<float> * std::cos(angle),
                 std::numbers::sqrt2_v<float> * std::sin(angle)};
}

bool Mixer::push(const Request& request) {
    const std::size_t head = m_head.load(std::memory_order_relaxed);
    // One slot stays empty so that a full ring differs from an empty one (head equal to tail); 64
    // slots hold 63 requests.
    const std::size_t next = (head + 1) % ring_size;
    if (next == m_tail.load(std::memory_order_acquire))
        return false;
    m_ring[head] = request;
    // The release store comes after the slot is written and pairs with the acquire in
    // take_requests(), so the audio thread sees a complete request.
    m_head.store(next, std::memory_order_release);
    return true;
}

bool Mixer::play(std::span<const float> samples, SoundBus bus, float gain, float pan) {
    // Nothing to play is not a failure, so it takes no slot and does not report a full ring.
    if (samples.empty())
        return true;
    Gains gains = pan_gains(pan);
    gains.left *= gain;
    gains.right *= gain;
    return push(Request{Kind::Sample, bus, samples.data(), static_cast<std::uint32_t>(samples.size()), gains,
                        nullptr});
}

bool Mixer::play_piece(const MixerPiece& piece) {
    return push(Request{Kind::Piece, SoundBus::Music, nullptr, 0, {}, &piece});
}

bool Mixer::stop_piece() {
    return push(Request{Kind::Stop, SoundBus::Music, nullptr, 0, {}, nullptr});
}

void Mixer::set_bus_volume(SoundBus bus, float volume) {
    // Relaxed order is enough: the value stands alone and no other data is read on the strength of
    // it.
    m_target_volume[static_cast<std::size_t>(bus)].store(std::clamp(volume, 0.0f, 1.0f),
                                                         std::memory_order_relaxed);
}

// The volume asked for, which the audible one may still be gliding towards.
float Mixer::bus_volume(SoundBus bus) const {
    return m_target_volume[static_cast<std::size_t>(bus)].load(std::memory_order_relaxed);
}

void Mixer::set_layer_volume(int layer, float volume) {
    if (layer < 0 || layer >= layer_count)
        return;
    m_target_layer[static_cast<std::size_t>(layer)].store(std::clamp(volume, 0.0f, 1.0f),
                                                          std::memory_order_relaxed);
}

void Mixer::take_requests() {
    std::size_t tail = m_tail.load(std::memory_order_relaxed);
    // Head is read once, so requests pushed after this wait for the next render.
    const std::size_t head = m_head.load(std::memory_order_acquire);
    while (tail != head) {
        const Request& request = m_ring[tail];
        switch (request.kind) {
        case Kind::Sample:
            start(request);
            break;
        case Kind::Piece:
            start_piece(request.piece);
            break;
        case Kind::Stop:
            start_piece(nullptr);
            break;
        }
        tail = (tail + 1) % ring_size;
    }
    // Stored only after the loop, since `request` refers into the ring: moving the tail earlier
    // would let push() overwrite a slot still being read.
    m_tail.store(tail, std::memory_order_release);
}

void Mixer::start(const Request& request) {
    // A free voice, else the oldest: a burst of cues cuts the earliest.
    Voice* chosen = &m_voices[0];
    for (Voice& voice : m_voices) {
        if (!voice.playing) {
            chosen = &voice;
            break;
        }
        if (voice.started < chosen->started)
            chosen = &voice;
    }
    *chosen = Voice{request, 0, ++m_starts, true};
}

void Mixer::start_piece(const MixerPiece* piece) {
    release_notes();
    // A null or zero-length piece only stops the music; with no frames, sequence() would wrap at
    // every frame.
    m_piece = piece && piece->frames > 0 ? piece : nullptr;
    m_cursor = 0;
    m_piece_at = 0;
}

void Mixer::release_notes() {
    for (NoteVoice& voice : m_note_voices) {
        voice.hold = 0;
        // The smaller step is the slower fade, so held notes take the piece's 0.4 s rather than a
        // note's 0.06 s. A note already at half level takes 0.2 s.
        voice.release_step = std::min(voice.release_step, m_piece_release);
    }
}

// Needs a current piece, which the loop in sequence() checks. With every voice busy the note
// started longest ago is cut, even if it is still held.
void Mixer::start_note(const MixerNote& note, int delay) {
    if (note.instrument >= m_piece->instruments.size())
        return;
    const std::span<const float> samples = m_piece->instruments[note.instrument];
    NoteVoice* chosen = &m_note_voices[0];
    for (NoteVoice& voice : m_note_voices) {
        if (!voice.playing) {
            chosen = &voice;
            break;
        }
        if (voice.started < chosen->started)
            chosen = &voice;
    }
    *chosen = NoteVoice{samples.data(),
                        static_cast<std::uint32_t>(samples.size()),
                        0.0,
                        note.step,
                        Gains{note.left, note.right},
                        note.hold,
                        1.0f,
                        m_note_release,
                        note.layer,
                        delay,
                        ++m_starts,
                        true};
}

void Mixer::glide_volumes() {
    for (std::size_t bus = 0; bus < bus_count; ++bus)
        m_volume[bus] =
            glide(m_volume[bus], m_target_volume[bus].load(std::memory_order_relaxed), m_bus_glide);
}

// Starts the notes due in the next `frames` frames, each at its own frame of the block, and moves the
// piece on by as much.
void Mixer::sequence(int frames) {
    // The piece is tested at every frame because one that does not loop can end inside the block.
    for (int frame = 0; frame < frames && m_piece; ++frame) {
        const std::span<const MixerNote> notes = m_piece->notes;
        // Several notes may share a frame, hence the loop. A note starting at 300 begins in the
        // second block of 256, with a delay of 44.
        while (m_cursor < notes.size() && notes[m_cursor].start <= m_piece_at)
            start_note(notes[m_cursor++], frame);
        if (++m_piece_at < m_piece->frames)
            continue;
        // Wrapping mid-block lets the next round begin on the very next frame; notes still
        // sounding carry on across the seam.
        m_piece_at = 0;
        m_cursor = 0;
        if (!m_piece->loop)
            m_piece = nullptr;
    }
}

// Voice by voice over the block: no voice waits on another's sum, and the inner loops run straight.
void Mixer::mix_effects(int frames) {
    for (Voice& voice : m_voices) {
        if (!voice.playing)
            continue;
        Block& bus = voice.sound.bus == SoundBus::Effects ? m_effects : m_music;
        // The last stretch is shorter: 600 samples play as 256, 256 and 88. Position stays below
        // length while a voice plays, so the subtraction cannot wrap.
        const auto count = static_cast<int>(
            std::min<std::uint32_t>(static_cast<std::uint32_t>(frames), voice.sound.length - voice.position));
        const float* samples = voice.sound.samples + voice.position;
        const Gains gains = voice.sound.gains;
        for (int i = 0; i < count; ++i) {
            bus.left[static_cast<std::size_t>(i)] += samples[i] * gains.left;
            bus.right[static_cast<std::size_t>(i)] += samples[i] * gains.right;
        }
        voice.position += static_cast<std::uint32_t>(count);
        if (voice.position >= voice.sound.length)
            voice.playing = false;
    }
}

void Mixer::mix_notes(int frames) {
    for (NoteVoice& voice : m_note_voices) {
        if (!voice.playing)
            continue;
        // Indexed without a check, so notes must carry a layer below layer_count; RenderedMusic
        // drops the others.
        const float layer = m_layer[voice.layer];
        // The delay applies to the note's first block only; the exchange clears it for the
        // following ones.
        for (int i = std::exchange(voice.delay, 0); i < frames; ++i) {
            const auto index = static_cast<std::uint32_t>(voice.position);
            // Interpolation reads index + 1, so the note ends before its last sample; a length of
            // 0 or 1 ends here without a read.
            if (index + 1 >= voice.length) {
                voice.playing = false;
                break;
            }
            if (voice.hold > 0) {
                --voice.hold;
            } else {
                voice.level -= voice.release_step;
                if (voice.level <= 0.0f) {
                    voice.playing = false;
                    break;
                }
            }
            const float fraction = static_cast<float>(voice.position - index);
            const float a = voice.samples[index];
            // Linear interpolation: position 10.25 takes three quarters of sample 10 and one
            // quarter of sample 11.
            const float value = (a + (voice.samples[index + 1] - a) * fraction) * voice.level * layer;
            m_music.left[static_cast<std::size_t>(i)] += value * voice.gains.left;
            m_music.right[static_cast<std::size_t>(i)] += value * voice.gains.right;
            voice.position += voice.step;
        }
    }
}

// The music's gain for this frame: down while the effects are loud, back up softly after them.
float Mixer::duck(const Frame& effects) {
    const float peak = std::max(std::abs(effects.left), std::abs(effects.right));
    // Jumps to a new peak at once but falls gradually, so the music does not pump with each swing
    // of the wave.
    m_effects_peak = std::max(peak, m_effects_peak * m_follow_fall);
    if (m_effects_peak < 1e-6f)
        m_effects_peak = 0.0f; // left to fall, it would reach denormals, slow on most processors
    // A peak of 0.06 is half the full level and gives 0.75; from 0.12 upwards the target stays at
    // 0.5.
    const float target = 1.0f - duck_depth * std::min(1.0f, m_effects_peak / duck_full_level);
    m_duck += (target - m_duck) * m_duck_approach;
    return m_duck;
}

void Mixer::render(float* out, int frames, int channels) {
    if (!m_rendered) {
        // Volumes set before the first render are where the sound starts, not where it glides to.
        for (std::size_t bus = 0; bus < bus_count; ++bus)
            m_volume[bus] = m_target_volume[bus].load(std::memory_order_relaxed);
        for (std::size_t layer = 0; layer < layer_count; ++layer)
            m_layer[layer] = m_target_layer[layer].load(std::memory_order_relaxed);
        m_rendered = true;
    }
    take_requests();
    for (int done = 0; done < frames;) {
        const int count = std::min(frames - done, block_frames);
        render_block(out + static_cast<std::ptrdiff_t>(done) * channels, count, channels);
        done += count;
    }
}

void Mixer::render_block(float* out, int frames, int channels) {
    m_effects = Block{};
    m_music = Block{};
    // Layers fade over half a second: a step per block is as smooth as one per frame.
    for (std::size_t layer = 0; layer < layer_count; ++layer)
        m_layer[layer] = glide(m_layer[layer], m_target_layer[layer].load(std::memory_order_relaxed),
                               m_layer_glide * static_cast<float>(frames));
    // Must come before mix_notes(), which consumes the delays set here for this very block.
    sequence(frames);
    mix_effects(frames);
    mix_notes(frames);
    for (int frame = 0; frame < frames; ++frame) {
        glide_volumes();
        const auto i = static_cast<std::size_t>(frame);
        const float effects_volume = m_volume[static_cast<std::size_t>(SoundBus::Effects)];
        // Bus volume is applied before duck() sees the effects, so a silenced effects bus does not
        // lower the music.
        const Frame effects{m_effects.left[i] * effects_volume, m_effects.right[i] * effects_volume};
        const float music_gain = m_volume[static_cast<std::size_t>(SoundBus::Music)] * duck(effects);
        const float left = limit((effects.left + m_music.left[i] * music_gain) * master_gain);
        const float right = limit((effects.right + m_music.right[i] * music_gain) * master_gain);
        float* at = out + static_cast<std::ptrdiff_t>(frame) * channels;
        if (channels == 1) {
            // Averaging two limited halves stays within -1..1, and a centred sound keeps its
            // level.
            at[0] = 0.5f * (left + right);
            continue;
        }
        at[0] = left;
        at[1] = right;
        for (int channel = 2; channel < channels; ++channel)
            at[channel] = 0.0f;
    }
}

} // namespace engine
