#pragma once
// The mixer: plays samples and pieces of music into the audio device's buffer, in stereo. Effects play
// on a fixed set of voices, several at once, each panned between the speakers; a piece of music plays
// its notes on voices of its own, so a burst of cues never cuts the music. Each bus (effects, music)
// has its own volume, and the music ducks under the effects while they sound, so cues stay clear.
//
// Two threads meet here. The game's thread calls play(), play_piece(), stop_piece() and the volume
// setters; the audio device's thread calls render(). They share a fixed ring of requests and atomic
// volumes, nothing else: no lock, so the frame never waits on the device, and no allocation after
// construction, so the audio thread never touches the heap. A request the ring has no room for is
// dropped (the call says so).
//
// Samples are mono floats; the caller keeps them, and every piece with what it points to, alive and
// unchanged for as long as the mixer may play them (until the device is closed). The sum goes through a
// soft limiter, so however many voices play at once nothing leaves -1..1.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

enum class SoundBus { Effects, Music };

// One note of a piece, in frames of the mixer's rate.
struct MixerNote {
    std::uint32_t start = 0; // frame of the piece it starts on
    std::uint32_t hold = 0;  // frames it sounds before its release
    std::uint16_t instrument = 0;
    std::uint8_t layer = 0;
    float step = 1.0f; // instrument samples per frame: above 1 plays it higher
    float left = 1.0f; // gains on each speaker, pan included
    float right = 1.0f;
};

// A piece of music ready to play: its notes sorted by start, each on one of the instruments' samples.
struct MixerPiece {
    std::span<const std::span<const float>> instruments;
    std::span<const MixerNote> notes;
    std::uint32_t frames = 0; // its length; a looping piece starts again after it
    bool loop = true;
};

class Mixer {
public:
    static constexpr int voice_count = 16;      // effects at once
    static constexpr int note_voice_count = 32; // notes of the music at once
    static constexpr int bus_count = 2;
    static constexpr int layer_count = 4; // of the music; layer 0 starts on, the others off

    explicit Mixer(int sample_rate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sample_rate() const { return m_sample_rate; }

    // The speaker gains of a pan from -1 (left only) to 1 (right only): equal power, 1 on each at 0.
    struct Gains {
        float left = 1.0f;
        float right = 1.0f;
    };
    static Gains pan_gains(float pan);

    // Game thread. Starts `samples` on a free voice (or in place of the oldest effect) at the next
    // render, at `pan`. False when the request ring is full.
    bool play(std::span<const float> samples, SoundBus bus, float gain = 1.0f, float pan = 0.0f);
    // Game thread. Plays `piece` from its start on the music bus in place of the one playing, whose
    // sounding notes fade out over a moment. False when the request ring is full.
    bool play_piece(const MixerPiece& piece);
    // Game thread. Fades the playing piece out.
    bool stop_piece();
    // Game thread. 0 silences the bus; changes glide over a few milliseconds, so toggling never clicks.
    // Volumes set before the first render hold from its first frame.
    void set_bus_volume(SoundBus bus, float volume);
    float bus_volume(SoundBus bus) const;
    // Game thread. A layer of the music, 0..1; changes glide over about half a second, a musical fade.
    void set_layer_volume(int layer, float volume);

    // Audio thread. Fills `frames` frames of `channels` interleaved floats (left, right, then silence
    // on any further channel; one channel gets both halves).
    void render(float* out, int frames, int channels);

private:
    enum class Kind : std::uint8_t { Sample, Piece, Stop };
    struct Request {
        Kind kind = Kind::Sample;
        SoundBus bus = SoundBus::Effects;
        const float* samples = nullptr;
        std::uint32_t length = 0;
        Gains gains;
        const MixerPiece* piece = nullptr;
    };
    struct Voice {
        Request sound;
        std::uint32_t position = 0;
        std::uint64_t started = 0; // order of starting, for taking the oldest
        bool playing = false;
    };
    struct NoteVoice {
        const float* samples = nullptr;
        std::uint32_t length = 0;
        double position = 0.0;
        float step = 1.0f;
        Gains gains;
        std::uint32_t hold = 0;
        float level = 1.0f;        // falls to 0 through the release
        float release_step = 0.0f; // level lost per frame once the hold is over
        std::uint8_t layer = 0;
        int delay = 0; // frames into the block being mixed before it starts
        std::uint64_t started = 0;
        bool playing = false;
    };
    struct Frame {
        float left = 0.0f;
        float right = 0.0f;
    };
    static constexpr std::size_t ring_size = 64;
    static constexpr int block_frames = 256; // mixed at a time, voice by voice
    struct Block {
        std::array<float, block_frames> left{};
        std::array<float, block_frames> right{};
    };

    bool push(const Request& request);
    void take_requests();
    void start(const Request& request);
    void start_piece(const MixerPiece* piece);
    void start_note(const MixerNote& note, int delay);
    void release_notes();
    void glide_volumes();
    void sequence(int frames);
    void mix_effects(int frames);
    void mix_notes(int frames);
    void render_block(float* out, int frames, int channels);
    float duck(const Frame& effects);

    const int m_sample_rate;
    const float m_bus_glide;   // volume change per frame
    const float m_layer_glide; // layer volume change per frame
    const float m_note_release;
    const float m_piece_release;
    const float m_follow_fall;   // the effects' peak follower, kept per frame
    const float m_duck_approach; // share of the way to the duck's target per frame

    // The ring: the game thread writes at m_head, the audio thread reads at m_tail.
    std::array<Request, ring_size> m_ring{};
    std::atomic<std::size_t> m_head{0};
    std::atomic<std::size_t> m_tail{0};
    std::array<std::atomic<float>, bus_count> m_target_volume{1.0f, 1.0f};
    std::array<std::atomic<float>, layer_count> m_target_layer{1.0f, 0.0f, 0.0f, 0.0f};

    // The audio thread's own.
    std::array<Voice, voice_count> m_voices{};
    std::array<NoteVoice, note_voice_count> m_note_voices{};
    Block m_effects; // the block being mixed, per bus
    Block m_music;
    std::array<float, bus_count> m_volume{1.0f, 1.0f};
    std::array<float, layer_count> m_layer{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t m_starts = 0;
    const MixerPiece* m_piece = nullptr;
    std::size_t m_cursor = 0;     // the piece's next note
    std::uint32_t m_piece_at = 0; // frame of the piece about to be mixed
    float m_effects_peak = 0.0f;  // of the effects heard, falling slowly after each peak
    float m_duck = 1.0f;          // gain on the music, below 1 while effects sound
    bool m_rendered = false;
};

} // namespace engine
