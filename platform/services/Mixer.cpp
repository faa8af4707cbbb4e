/*
 * Mixes requested sounds into the device's buffer. play() puts a request into the ring; the next
 * render() drains the ring through take_requests(), start() gives each request a voice, and the
 * voices are then summed frame by frame. Bus volumes take a separate path, as atomic targets that
 * render() glides towards.
 */
#include "platform/services/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float master_gain = 0.7f;  // headroom for several cues at once
constexpr float limiter_knee = 0.8f; // below this the limiter leaves the signal alone
constexpr float volume_glide_seconds = 0.01f;

float limit(float x) {
    const float magnitude = std::abs(x);
    if (magnitude <= limiter_knee)
        return x;
    const float room = 1.0f - limiter_knee;
    // Above the knee tanh squeezes the excess into the remaining 0.2 without a jump: an input of
    // 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
    const float shaped = limiter_knee + room * std::tanh((magnitude - limiter_knee) / room);
    return std::copysign(shaped, x);
}

} // namespace

bool Mixer::play(std::span<const float> samples, SoundBus bus, float gain, bool loop) {
    // An empty sound must not reach a voice, because render() reads a sample before it checks the
    // length.
    if (samples.empty())
        return true;
    const std::size_t head = m_head.load(std::memory_order_relaxed);
    const std::size_t next = (head + 1) % ring_size;
    // One slot stays empty so that a full ring differs from an empty one; 64 slots hold 63
    // requests.
    if (next == m_tail.load(std::memory_order_acquire))
        return false;
    m_ring[head] = Request{samples.data(), static_cast<std::uint32_t>(samples.size()), gain, bus, loop};
    // Release order publishes the filled slot: the audio thread's acquire load of m_head sees the
    // whole request.
    m_head.store(next, std::memory_order_release);
    return true;
}

void Mixer::set_bus_volume(SoundBus bus, float volume) {
    m_target_volume[static_cast<std::size_t>(bus)].store(std::clamp(volume, 0.0f, 1.0f),
                                                         std::memory_order_relaxed);
}

float Mixer::bus_volume(SoundBus bus) const {
    return m_target_volume[static_cast<std::size_t>(bus)].load(std::memory_order_relaxed);
}

void Mixer::take_requests() {
    std::size_t tail = m_tail.load(std::memory_order_relaxed);
    const std::size_t head = m_head.load(std::memory_order_acquire);
    while (tail != head) {
        start(m_ring[tail]);
        tail = (tail + 1) % ring_size;
    }
    m_tail.store(tail, std::memory_order_release);
}

void Mixer::start(const Request& request) {
    // A free voice, else the oldest effect: a burst of cues cuts the earliest, never the music.
    Voice* chosen = nullptr;
    for (Voice& voice : m_voices) {
        if (!voice.playing) {
            chosen = &voice;
            break;
        }
        // The search goes on after finding an effect, since a free voice further along still wins.
        if (voice.sound.bus == SoundBus::Effects && (!chosen || voice.started < chosen->started))
            chosen = &voice;
    }
    // Every voice is playing music, so the request is dropped.
    if (!chosen)
        return;
    *chosen = Voice{request, 0, ++m_starts, true};
}

void Mixer::render(float* out, int frames, int channels) {
    take_requests();
    // The largest volume change per frame: at 48000 Hz it is 1/480, so a full swing takes 480
    // frames, or 10 ms.
    const float glide_step = 1.0f / (volume_glide_seconds * static_cast<float>(m_sample_rate));
    for (int frame = 0; frame < frames; ++frame) {
        for (std::size_t bus = 0; bus < bus_count; ++bus) {
            const float target = m_target_volume[bus].load(std::memory_order_relaxed);
            const float delta = std::clamp(target - m_volume[bus], -glide_step, glide_step);
            m_volume[bus] += delta;
        }
        float sum = 0.0f;
        for (Voice& voice : m_voices) {
            if (!voice.playing)
                continue;
            sum += voice.sound.samples[voice.position] * voice.sound.gain *
                   m_volume[static_cast<std::size_t>(voice.sound.bus)];
            if (++voice.position >= voice.sound.length) {
                voice.position = 0;
                voice.playing = voice.sound.loop;
            }
        }
        const float value = limit(sum * master_gain);
        for (int channel = 0; channel < channels; ++channel)
            out[frame * channels + channel] = value;
    }
}

} // namespace engine
