#include "platform/services/Mixer.hpp"

#include "platform/core/World.hpp"
#include "platform/services/Music.hpp"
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

struct Stereo {
    std::vector<float> left, right;
};

// `frames` stereo frames rendered in device-sized blocks, a channel each.
Stereo render_both(Mixer& mixer, int frames, int block = 512) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    for (int at = 0; at < frames; at += block)
        mixer.render(stereo.data() + static_cast<std::size_t>(at) * 2, std::min(block, frames - at), 2);
    Stereo split;
    for (int i = 0; i < frames; ++i) {
        split.left.push_back(stereo[static_cast<std::size_t>(i) * 2]);
        split.right.push_back(stereo[static_cast<std::size_t>(i) * 2 + 1]);
    }
    return split;
}

// The left channel alone, for sounds played in the centre (both channels alike).
std::vector<float> render(Mixer& mixer, int frames, int block = 512) {
    Stereo both = render_both(mixer, frames, block);
    EXPECT_EQ(both.left, both.right) << "a centred sound is alike on both speakers";
    return both.left;
}

// A piece of one instrument (a steady tone) with notes at `starts` seconds, each `length` long.
MusicPiece tone_piece(std::vector<float> starts, float length, float seconds, bool loop, int layer = 0) {
    MusicPiece piece;
    ToneLayer tone;
    tone.frequency = 330.0f;
    tone.envelope = Envelope{0.002f, 0.0f, 1.0f, 4.0f, 0.02f};
    piece.instruments.push_back(SoundRecipe{{tone}, 0.8f, 0.0f});
    for (const float start : starts)
        piece.notes.push_back(MusicNote{start, length, 0, 0.0f, 1.0f, 0.0f, layer});
    piece.seconds = seconds;
    piece.loop = loop;
    return piece;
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
    const MusicPiece music = tone_piece({0.0f}, 2.0f, 2.0f, true);
    const RenderedMusic rendered(music, rate);
    Mixer mixer(rate);
    mixer.play_piece(rendered.mixer_piece());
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

    // The music is still there, only silenced: it comes back when its bus does.
    mixer.set_bus_volume(SoundBus::Music, 1.0f);
    EXPECT_GT(rms(render(mixer, rate / 5), rate / 10), 0.1f);
}

TEST(Mixer, ABurstBeyondTheVoicesCutsTheOldestEffectNeverTheMusic) {
    const MusicPiece music = tone_piece({0.0f}, 3.0f, 3.0f, true);
    const RenderedMusic rendered(music, rate);
    const std::vector<float> click = synthesise(loud_tone(1000.0f, 1.0f), rate);
    Mixer mixer(rate);
    mixer.play_piece(rendered.mixer_piece());
    for (int i = 0; i < Mixer::voice_count * 2; ++i)
        mixer.play(click, SoundBus::Effects);
    render(mixer, 256);
    mixer.set_bus_volume(SoundBus::Effects, 0.0f);
    EXPECT_GT(rms(render(mixer, rate / 5), rate / 10), 0.1f) << "the music's note kept playing";
}

// Left of centre is louder on the left speaker, by equal power: the sum of the squares stays the same
// wherever the cue is, so a cue sounds as loud at the side as in the middle.
TEST(Mixer, ACuePansBetweenTheSpeakersByEqualPower) {
    struct Case {
        float pan;
        float left_share; // of the power, on the left
    };
    const std::vector<float> tone = synthesise(loud_tone(440.0f, 0.3f), rate / 4);
    float centre_power = 0.0f;
    for (const Case c : {Case{0.0f, 0.5f}, Case{-1.0f, 1.0f}, Case{1.0f, 0.0f}, Case{-0.5f, 0.854f},
                         Case{0.5f, 0.146f}, Case{-3.0f, 1.0f}}) {
        Mixer mixer(rate / 4);
        ASSERT_TRUE(mixer.play(tone, SoundBus::Effects, 0.5f, c.pan));
        const Stereo out = render_both(mixer, rate / 4 / 5);
        const float left = rms(out.left), right = rms(out.right);
        const float power = left * left + right * right;
        if (c.pan == 0.0f)
            centre_power = power;
        EXPECT_NEAR(left * left / power, c.left_share, 0.01f) << "pan " << c.pan;
        EXPECT_NEAR(power, centre_power, centre_power * 0.02f) << "pan " << c.pan;
    }
}

TEST(Mixer, AOneChannelDeviceGetsBothSpeakersHalves) {
    const std::vector<float> tone = synthesise(loud_tone(440.0f, 0.2f), rate);
    Mixer stereo(rate), mono(rate);
    stereo.play(tone, SoundBus::Effects, 0.5f, -1.0f);
    mono.play(tone, SoundBus::Effects, 0.5f, -1.0f);
    const Stereo both = render_both(stereo, rate / 10);
    std::vector<float> one(rate / 10);
    mono.render(one.data(), rate / 10, 1);
    for (std::size_t i = 0; i < one.size(); i += 97)
        EXPECT_FLOAT_EQ(one[i], 0.5f * (both.left[i] + both.right[i]));
}

TEST(Mixer, APieceSoundsItsNotesOnTimeAndLoopsAtItsLength) {
    // Notes at 0.1 s and 0.3 s of a 0.5 s piece, 0.05 s each: sound only around those times, every pass.
    const MusicPiece music = tone_piece({0.1f, 0.3f}, 0.05f, 0.5f, true);
    const RenderedMusic rendered(music, rate);
    Mixer mixer(rate);
    mixer.play_piece(rendered.mixer_piece());
    const std::vector<float> out = render(mixer, rate * 3 / 2, 480);
    const auto at = [](float seconds) { return static_cast<std::size_t>(seconds * rate); };
    for (const float pass : {0.0f, 0.5f, 1.0f}) {
        EXPECT_LT(rms(out, at(pass), at(pass + 0.095f)), 1e-6f) << pass;
        EXPECT_GT(rms(out, at(pass + 0.105f), at(pass + 0.145f)), 0.1f) << pass;
        EXPECT_LT(rms(out, at(pass + 0.22f), at(pass + 0.295f)), 1e-6f) << pass;
        EXPECT_GT(rms(out, at(pass + 0.305f), at(pass + 0.345f)), 0.1f) << pass;
    }
    // The second pass is the first again, sample for sample.
    for (std::size_t i = at(0.0f); i < at(0.5f); i += 13)
        EXPECT_NEAR(out[i], out[i + at(0.5f)], 1e-6f) << i;
}

TEST(Mixer, APieceThatDoesNotLoopEndsAndANewPieceTakesOverSmoothly) {
    const MusicPiece once = tone_piece({0.0f}, 0.2f, 0.3f, false);
    const MusicPiece held = tone_piece({0.0f}, 2.0f, 2.0f, true);
    const RenderedMusic rendered_once(once, rate), rendered_held(held, rate);
    Mixer mixer(rate);
    mixer.play_piece(rendered_once.mixer_piece());
    const std::vector<float> first = render(mixer, rate);
    EXPECT_GT(rms(first, 0, rate / 10), 0.1f);
    EXPECT_LT(rms(first, rate / 2), 1e-6f) << "played once, then silent";

    // A held note, replaced by another piece: it fades out instead of stopping dead.
    mixer.play_piece(rendered_held.mixer_piece());
    render(mixer, rate / 2);
    mixer.stop_piece();
    const std::vector<float> stopping = render(mixer, rate);
    float largest_step = 0.0f;
    for (std::size_t i = 1; i < stopping.size(); ++i)
        largest_step = std::max(largest_step, std::abs(stopping[i] - stopping[i - 1]));
    EXPECT_LT(largest_step, 0.1f);
    EXPECT_GT(rms(stopping, 0, rate / 20), 0.1f) << "still fading";
    EXPECT_LT(rms(stopping, rate / 2), 1e-6f) << "gone";
}

TEST(Mixer, ALayerComesInOverHalfASecondWhenTurnedOn) {
    const MusicPiece music = tone_piece({0.0f}, 4.0f, 4.0f, true, 1);
    const RenderedMusic rendered(music, rate);
    Mixer mixer(rate);
    mixer.play_piece(rendered.mixer_piece());
    EXPECT_LT(rms(render(mixer, rate / 2)), 1e-6f) << "layer 1 starts off";
    mixer.set_layer_volume(1, 1.0f);
    const std::vector<float> coming = render(mixer, rate);
    EXPECT_LT(rms(coming, 0, rate / 20), rms(coming, rate * 6 / 10)) << "a fade, not a jump";
    EXPECT_GT(rms(coming, rate * 6 / 10), 0.2f);
}

// While a cue sounds the music steps back by about 6 dB, and returns within about half a second after it.
TEST(Mixer, TheMusicDucksUnderACueAndComesBack) {
    const MusicPiece music = tone_piece({0.0f}, 4.0f, 4.0f, true);
    const RenderedMusic rendered(music, rate);
    const std::vector<float> cue = synthesise(loud_tone(1200.0f, 0.3f), rate);
    // Each mixer runs 0.2 s before the cue is asked for, then a second: the music alone, the cue alone,
    // both. What the music adds under the cue is both less the cue alone.
    const auto run = [&](bool with_music, bool with_cue) {
        Mixer mixer(rate);
        if (with_music)
            mixer.play_piece(rendered.mixer_piece());
        render(mixer, rate / 5);
        if (with_cue)
            mixer.play(cue, SoundBus::Effects, 0.5f);
        return render(mixer, rate);
    };
    const std::vector<float> alone = run(true, false);
    const std::vector<float> cue_alone = run(false, true);
    const std::vector<float> both = run(true, true);
    ASSERT_LT(peak(both), 0.8f) << "below the limiter, so the parts add up";
    std::vector<float> music_under(both.size());
    for (std::size_t i = 0; i < both.size(); ++i)
        music_under[i] = both[i] - cue_alone[i];
    const auto decibels = [&](std::size_t from, std::size_t to) {
        return 20.0f * std::log10(rms(music_under, from, to) / rms(alone, from, to));
    };
    EXPECT_NEAR(decibels(rate / 20, rate / 4), -6.0f, 1.0f) << "under the cue";
    EXPECT_GT(decibels(rate * 9 / 10, rate), -1.0f) << "back 0.6 s after the cue";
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
    sound.define_music("tune", tone_piece({0.0f}, 1.0f, 1.0f, true));
    sound.set_bus_enabled(SoundBus::Effects, false);
    sound.play("ping");
    sound.play("unknown");    // no recipe: silent, still recorded
    sound.play_music("tune"); // music is not a cue of the frame
    EXPECT_EQ(sound.take_recent(), (std::vector<std::string>{"ping", "unknown"}));
    EXPECT_TRUE(sound.take_recent().empty());

    // Off before the output starts, the effects bus starts silent.
    Mixer& mixer = sound.start_output(rate);
    EXPECT_EQ(mixer.bus_volume(SoundBus::Effects), 0.0f);
    EXPECT_EQ(mixer.bus_volume(SoundBus::Music), 1.0f);
    // The piece asked for before the output started plays now.
    EXPECT_GT(rms(render(mixer, rate / 20)), 0.1f);
}

TEST(Sound, MusicIsThePieceAskedForLastAndAskingAgainKeepsItsPlace) {
    World world(1);
    Sound& sound = world.system<Sound>();
    sound.define_music("a", tone_piece({0.0f}, 0.1f, 1.0f, true));
    sound.define_music("b", tone_piece({0.5f}, 0.1f, 1.0f, true));
    EXPECT_EQ(sound.current_music(), "");
    Mixer& mixer = sound.start_output(rate);
    sound.play_music("a");
    render(mixer, rate / 4);
    sound.play_music("a"); // every frame asks: the piece goes on, its note is not played again
    EXPECT_LT(rms(render(mixer, rate / 4)), 1e-6f);
    EXPECT_EQ(sound.current_music(), "a");
    sound.play_music("b");
    EXPECT_EQ(sound.current_music(), "b");
    const std::vector<float> b = render(mixer, rate);
    EXPECT_LT(rms(b, rate / 5, rate / 2 - 10), 1e-6f);
    EXPECT_GT(rms(b, rate / 2 + 10, rate * 6 / 10), 0.1f) << "b from its start";
    sound.play_music("nothing by that name");
    EXPECT_EQ(sound.current_music(), "");
    render(mixer, rate / 2);
    EXPECT_LT(rms(render(mixer, rate)), 1e-6f) << "stopped";

    EXPECT_TRUE(sound.music_layer(0));
    EXPECT_FALSE(sound.music_layer(1));
    sound.set_music_layer(1, true);
    EXPECT_TRUE(sound.music_layer(1));
    EXPECT_FALSE(sound.music_layer(Mixer::layer_count)) << "no such layer";
}

// SOUND and MUSIC off each silence their own bus and leave the other as it was.
TEST(Sound, EachSettingSilencesItsOwnBus) {
    struct Case {
        bool effects, music;
    };
    const auto run = [](Case c, bool with_cue, bool with_music) {
        World world(1);
        Sound& sound = world.system<Sound>();
        sound.define("ping", loud_tone(880.0f, 0.3f));
        sound.define_music("tune", tone_piece({0.0f}, 1.0f, 1.0f, true));
        sound.set_bus_enabled(SoundBus::Effects, c.effects);
        sound.set_bus_enabled(SoundBus::Music, c.music);
        Mixer& mixer = sound.start_output(rate);
        if (with_music)
            sound.play_music("tune");
        if (with_cue)
            sound.play("ping", -0.5f);
        return render_both(mixer, rate / 4);
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        const Stereo heard = run(c, true, true);
        const Stereo expected = run(Case{true, true}, c.effects, c.music);
        for (std::size_t i = 0; i < heard.left.size(); i += 31) {
            ASSERT_NEAR(heard.left[i], expected.left[i], 1e-6f) << c.effects << c.music << " at " << i;
            ASSERT_NEAR(heard.right[i], expected.right[i], 1e-6f) << c.effects << c.music << " at " << i;
        }
        EXPECT_EQ(rms(heard.left) > 0.01f, c.effects || c.music);
    }
}
