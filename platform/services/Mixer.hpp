#pragma once
// The mixer: plays samples on a fixed set of voices into the audio device's buffer, several at once,
// each on a bus (effects or music) with its own volume.
//
// Two threads meet here. The game's thread calls play() and set_bus_volume(); the audio device's
// thread calls render(). They share a fixed ring of play requests and atomic volumes, nothing else: no
// lock, so the frame never waits on the device, and no allocation after construction, so the audio
// thread never touches the heap. A request the ring has no room for is dropped (play() says so).
//
// Samples are mono floats, played on both channels; the caller keeps them alive, unchanged, for as long
// as the mixer may play them (until the device is closed). The sum goes through a soft limiter, so
// however many voices play at once nothing leaves -1..1.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

enum class SoundBus { Effects, Music };

class Mixer {
public:
    static constexpr int voice_count = 16;
    static constexpr int bus_count = 2;

    explicit Mixer(int sample_rate) : m_sample_rate(sample_rate) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sample_rate() const { return m_sample_rate; }

    // Game thread. Starts `samples` on a free voice (or in place of the oldest effect) at the next
    // render; `loop` repeats them for as long as the mixer runs. False when the request ring is full.
    bool play(std::span<const float> samples, SoundBus bus, float gain = 1.0f, bool loop = false);
    // Game thread. 0 silences the bus; changes glide over a few milliseconds, so toggling never clicks.
    void set_bus_volume(SoundBus bus, float volume);
    float bus_volume(SoundBus bus) const;

    // Audio thread. Fills `frames` frames of `channels` interleaved floats.
    void render(float* out, int frames, int channels);

private:
    struct Request {
        const float* samples = nullptr;
        std::uint32_t length = 0;
        float gain = 1.0f;
        SoundBus bus = SoundBus::Effects;
        bool loop = false;
    };
    struct Voice {
        Request sound;
        std::uint32_t position = 0;
        std::uint64_t started = 0; // order of starting, for taking the oldest
        bool playing = false;
    };
    static constexpr std::size_t ring_size = 64;

    void take_requests();
    void start(const Request& request);

    const int m_sample_rate;
    // The ring: the game thread writes at m_head, the audio thread reads at m_tail.
    std::array<Request, ring_size> m_ring{};
    std::atomic<std::size_t> m_head{0};
    std::atomic<std::size_t> m_tail{0};
    std::array<std::atomic<float>, bus_count> m_target_volume{1.0f, 1.0f};

    // The audio thread's own.
    std::array<Voice, voice_count> m_voices{};
    std::array<float, bus_count> m_volume{1.0f, 1.0f};
    std::uint64_t m_starts = 0;
};

} // namespace engine
