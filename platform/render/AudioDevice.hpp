#pragma once
// The audio device: SDL2's default output, pulling float samples from a mixer on SDL's audio thread.
// Opening it does not start it: open, learn its sample rate, make the mixer at that rate, then start().
// The callback renders from the mixer and nothing else (no lock, no allocation); before start() and
// after the mixer is gone it plays silence. Closing (the destructor) waits for a running callback to
// finish, so the mixer may be freed right after.

#include "platform/services/Mixer.hpp"

#include <atomic>
#include <memory>
#include <string>

namespace engine {

class AudioDevice {
public:
    // The device, or null with a one-line `error` (no audio driver, no device, a refused format).
    static std::unique_ptr<AudioDevice> open(std::string& error);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    int sample_rate() const { return m_sample_rate; }
    // Plays from `mixer` (made at sample_rate()) until stop() or the device is closed.
    void start(Mixer& mixer);
    // Lets go of the mixer (it may be freed once this returns) and goes quiet; start() plays again.
    // A device kept open this way serves one mixer after another: a page's audio cannot be closed
    // and opened again safely while its last buffer may still call back.
    void stop();

private:
    AudioDevice() = default;
    static void callback(void* self, unsigned char* stream, int bytes);

    unsigned m_device = 0; // SDL's device id; 0 until opened
    int m_sample_rate = 0; // frames per second, as the device granted
    int m_channels = 0;
    std::atomic<Mixer*> m_mixer{nullptr};
};

} // namespace engine
