/*
 * Opens SDL's audio output, keeps the rate and channel count the device granted, and hands each
 * buffer SDL asks for to the current mixer. The one state shared with the audio thread while it
 * plays is an atomic mixer pointer, so playback starts and stops by swapping that pointer and
 * pausing the device.
 */
#include "platform/render/AudioDevice.hpp"

#include "platform/render/SdlLibrary.hpp"

#include <cstring>

namespace engine {

namespace {

constexpr int wanted_rate = 48000;
constexpr int wanted_channels = 2;
constexpr int buffer_frames = 1024; // about 21 ms at 48 kHz: small enough to feel immediate

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(std::string& error) {
    if (!SdlLibrary::load(error)) {
        error = "no audio: " + error;
        return nullptr;
    }
    if (sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + sdl().GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> made(new AudioDevice());
    SDL_AudioSpec want{};
    want.freq = wanted_rate;
    want.format = AUDIO_F32SYS;
    want.channels = wanted_channels;
    want.samples = buffer_frames;
    want.callback = &AudioDevice::callback;
    // SDL keeps this raw pointer for every callback. It stays valid while ownership moves to the
    // caller, because the object itself never moves on the heap.
    want.userdata = made.get();
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts format and channels itself,
    // which is why the callback can treat the stream as floats.
    made->m_device = sdl().OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (made->m_device == 0) {
        error = std::string("no audio device: ") + sdl().GetError();
        sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    made->m_sample_rate = have.freq;
    made->m_channels = have.channels;
    return made;
}

AudioDevice::~AudioDevice() {
    sdl().CloseAudioDevice(m_device); // returns once no callback runs
    sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::start(Mixer& mixer) {
    // The mixer is stored before the device is unpaused, so the first callback already finds it.
    m_mixer.store(&mixer, std::memory_order_release);
    sdl().PauseAudioDevice(m_device, 0);
}

void AudioDevice::stop() {
    // Clearing the pointer alone would not be enough: a callback that has already loaded it could
    // still be rendering.
    sdl().LockAudioDevice(m_device); // waits for a running callback
    m_mixer.store(nullptr, std::memory_order_release);
    sdl().UnlockAudioDevice(m_device);
    sdl().PauseAudioDevice(m_device, 1);
}

void AudioDevice::callback(void* self, unsigned char* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    Mixer* mixer = device.m_mixer.load(std::memory_order_acquire);
    // A frame is one float per channel: 8192 bytes at two channels make 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<unsigned>(device.m_channels));
    if (!mixer) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    mixer->render(reinterpret_cast<float*>(stream), frames, device.m_channels);
}

} // namespace engine
