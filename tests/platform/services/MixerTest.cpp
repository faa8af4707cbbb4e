#include "platform/services/Mixer.hpp"

#include "platform/core/World.hpp"
#include "platform/services/Sound.hpp"
#include "platform/services/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

constexpr int rate = 48000;

float peak(const std::vector<float>& samples) {
    float top = 0.0f;
    for (const float s : samples)
        top = std::max(top, std::abs(s));
    return top;
}

float rms(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, samples.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

// The left channel of `frames` stereo frames rendered in device-sized blocks.
std::vector<float> render(Mixer& mixer, int frames, int block = 512) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    for (int at = 0; at < frames; at += block)
        mixer.render(stereo.data() + static_cast<std::size_t>(at) * 2, std::min(block, frames - at), 2);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[static_cast<std::size_t>(i) * 2], stereo[static_cast<std::size_t>(i) * 2 + 1]);
        left[static_cast<std::size_t>(i)] = stereo[static_cast<std::size_t>(i) * 2];
    }
    return left;
}

SoundRecipe loud_tone(float frequency, float seconds) {
    ToneLayer layer;
    layer.frequency = frequency;
    layer.envelope = Envelope{0.005f, 0.0f, 1.0f, seconds, 0.02f};
    return SoundRecipe{{layer}, 1.0f, 0.0f};
}

} // namespace

TEST(Synth, CuesStartAndEndAtSilenceAndStayInRange) {
    ToneLayer bright;
    bright.wave = Wave::Square;
    bright.frequency = 880.0f;
    bright.gain = 3.0f; // far above 1 on its own: the rendering scales it down
    bright.envelope = Envelope{0.0f, 0.2f, 0.0f, 0.0f, 0.0f};
    ToneLayer hiss;
    hiss.wave = Wave::Noise;
    hiss.lowpass = 2000.0f;
    hiss.envelope = Envelope{0.0f, 0.1f, 0.0f, 0.0f, 0.0f};
    for (const SoundRecipe& recipe : {SoundRecipe{{bright}, 1.0f, 0.0f}, SoundRecipe{{hiss}, 1.0f, 0.0f}}) {
        const std::vector<float> samples = synthesise(recipe, rate);
        ASSERT_GT(samples.size(), 4000u);
        EXPECT_LE(peak(samples), 1.0f);
        EXPECT_GT(rms(samples), 0.05f) << "audible";
        // Even layers with no attack or release of their own fade in and out: no click at either edge.
        EXPECT_LT(std::abs(samples.front()), 1e-4f);
        EXPECT_LT(std::abs(samples.back()), 1e-3f);
        EXPECT_LT(std::abs(samples[1] - samples[0]), 0.02f);
    }
}

TEST(Synth, ALoopJoinsItsEndToItsStart) {
    // A note that starts near the end and rings past it wraps round: the loop's last and first samples
    // are neighbours of one continuous wave.
    ToneLayer late;
    late.frequency = 220.0f;
    late.start = 0.9f;
    late.envelope = Envelope{0.01f, 0.3f, 0.0f, 0.0f, 0.05f};
    const std::vector<float> loop = synthesise(SoundRecipe{{late}, 0.5f, 1.0f}, rate);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(rate) + 1);
    EXPECT_GT(rms(loop, 0, rate / 10), 0.05f) << "the tail sounds at the start";
    EXPECT_LT(std::abs(loop[loop.size() - 1] - loop[0]), 0.05f);
}

TEST(Mixer, SeveralCuesAtOnceMixWithoutClipping) {
    const std::vector<float> low = synthesise(loud_tone(220.0f, 0.5f), rate);
    const std::vector<float> high = synthesise(loud_tone(660.0f, 0.5f), rate);
    Mixer mixer(rate);
    ASSERT_TRUE(mixer.play(low, SoundBus::Effects));
    const std::vector<float> alone = render(mixer, rate / 4);

    Mixer busy(rate);
    // Twelve full-scale cues at once: far more than 1 summed, still inside -1..1 after the limiter.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(busy.play(low, SoundBus::Effects));
        ASSERT_TRUE(busy.play(high, SoundBus::Effects));
    }
    const std::vector<float> crowd = render(busy, rate / 4);
    EXPECT_GT(rms(alone), 0.3f);
    EXPECT_LE(peak(alone), 1.0f);
    EXPECT_LE(peak(crowd), 1.0f);
    EXPECT_GT(rms(crowd), rms(alone)) << "more cues are louder, not cut";
}

TEST(Mixer, BusVolumesSilenceAndRestoreWithoutAJump) {
    const std::vector<float> tone = synthesise(loud_tone(440.0f, 2.0f), rate);
    Mixer mixer(rate);
    mixer.play(tone, SoundBus::Music, 1.0f, true);
    mixer.play(tone, SoundBus::Effects);
    const std::vector<float> both = render(mixer, rate / 10);
    mixer.set_bus_volume(SoundBus::Effects, 0.0f);
    mixer.set_bus_volume(SoundBus::Music, 0.0f);
    const std::vector<float> fading = render(mixer, rate / 10);
    EXPECT_GT(rms(both, rate / 20), 0.2f);
    EXPECT_LT(rms(fading, rate / 20), 1e-6f) << "silent once the glide has run";
    float largest_step = 0.0f;
    for (std::size_t i = 1; i < fading.size(); ++i)
        largest_step = std::max(largest_step, std::abs(fading[i] - fading[i - 1]));
    EXPECT_LT(largest_step, 0.1f) << "the volume glides rather than jumps";

    // The looping music is still there, only silenced: it comes back when its bus does.
    mixer.set_bus_volume(SoundBus::Music, 1.0f);
    EXPECT_GT(rms(render(mixer, rate / 5), rate / 10), 0.1f);
}

TEST(Mixer, ABurstBeyondTheVoicesCutsTheOldestEffectNeverTheMusic) {
    const std::vector<float> music = synthesise(loud_tone(110.0f, 3.0f), rate);
    const std::vector<float> click = synthesise(loud_tone(1000.0f, 1.0f), rate);
    Mixer mixer(rate);
    mixer.play(music, SoundBus::Music, 1.0f, true);
    for (int i = 0; i < Mixer::voice_count * 2; ++i)
        mixer.play(click, SoundBus::Effects);
    render(mixer, 256);
    mixer.set_bus_volume(SoundBus::Effects, 0.0f);
    EXPECT_GT(rms(render(mixer, rate / 5), rate / 10), 0.1f) << "the music voice kept playing";
}

TEST(Mixer, AFullRequestRingRefusesInsteadOfWaiting) {
    const std::vector<float> click = synthesise(loud_tone(1000.0f, 0.1f), rate);
    Mixer mixer(rate);
    int taken = 0;
    while (mixer.play(click, SoundBus::Effects) && taken < 1000)
        ++taken;
    EXPECT_GT(taken, Mixer::voice_count);
    EXPECT_LT(taken, 1000);
    render(mixer, 64); // the device drains the ring
    EXPECT_TRUE(mixer.play(click, SoundBus::Effects));
}

TEST(Sound, RecordsEveryCueWithOrWithoutAnOutput) {
    World world(1);
    Sound& sound = world.system<Sound>();
    sound.define("ping", loud_tone(880.0f, 0.1f));
    sound.set_bus_enabled(SoundBus::Effects, false);
    sound.play("ping");
    sound.play("unknown");    // no recipe: silent, still recorded
    sound.play_music("ping"); // music is not a cue of the frame
    EXPECT_EQ(sound.take_recent(), (std::vector<std::string>{"ping", "unknown"}));
    EXPECT_TRUE(sound.take_recent().empty());

    // Off before the output starts, the effects bus starts silent.
    Mixer& mixer = sound.start_output(rate);
    EXPECT_EQ(mixer.bus_volume(SoundBus::Effects), 0.0f);
    EXPECT_EQ(mixer.bus_volume(SoundBus::Music), 1.0f);
    // The loop asked for before the output started plays now.
    EXPECT_GT(rms(render(mixer, rate / 20)), 0.1f);
}
