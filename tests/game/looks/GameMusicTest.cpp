// The game's music rendered offline, as a listener would hear it: how long each theme runs before it
// repeats, that the stings end, that nothing clips, that every cue stands above the music, and that the
// player's settings silence what they name.

#include "game/looks/GameMusic.hpp"

#include "game/looks/GameSounds.hpp"
#include "game/settings/PlayerSettings.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Sound.hpp"
#include "platform/storage/Prefs.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Low enough to render minutes quickly; the notes fall on the same frames at any rate.
constexpr int rate = 8000;

struct Heard {
    std::vector<float> left, right;
};

// `seconds` of the game's sound with `music` playing (none for ""), its tense layer as given, and `cue`
// (none for "") asked for `cue_at` seconds in.
Heard listen(const std::string& music, float seconds, bool tense = false, const std::string& cue = "",
             float cue_at = 0.0f) {
    engine::World world(1);
    engine::Sound& sound = world.system<engine::Sound>();
    define_game_sounds(sound);
    if (!music.empty())
        sound.play_music(music);
    sound.set_music_layer(tense_layer, tense);
    engine::Mixer& mixer = sound.start_output(rate);
    const int frames = static_cast<int>(seconds * rate);
    const int cue_frame = cue.empty() ? -1 : static_cast<int>(cue_at * rate);
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    constexpr int block = 200;
    for (int at = 0; at < frames; at += block) {
        if (cue_frame >= at && cue_frame < at + block)
            sound.play(cue);
        mixer.render(stereo.data() + static_cast<std::size_t>(at) * 2, std::min(block, frames - at), 2);
    }
    Heard heard;
    for (int i = 0; i < frames; ++i) {
        heard.left.push_back(stereo[static_cast<std::size_t>(i) * 2]);
        heard.right.push_back(stereo[static_cast<std::size_t>(i) * 2 + 1]);
    }
    return heard;
}

float rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    to = std::min(to, samples.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

float peak(const std::vector<float>& samples) {
    float top = 0.0f;
    for (const float s : samples)
        top = std::max(top, std::abs(s));
    return top;
}

// The shortest lag, in frames, at which the signal from `from` on repeats itself for `span` frames;
// 0 when none up to `longest` does. Most lags differ at the first few probe points and cost nothing.
std::size_t period(const std::vector<float>& signal, std::size_t from, std::size_t span,
                   std::size_t longest) {
    std::vector<std::size_t> probes;
    for (std::size_t i = from; i < from + span && probes.size() < 32; i += span / 97)
        if (std::abs(signal[i]) > 0.005f)
            probes.push_back(i);
    const auto same = [&](std::size_t a, std::size_t b) { return std::abs(signal[a] - signal[b]) < 1e-4f; };
    for (std::size_t lag = 1; lag <= longest && from + lag + span <= signal.size(); ++lag) {
        if (!std::all_of(probes.begin(), probes.end(), [&](std::size_t i) { return same(i, i + lag); }))
            continue;
        bool repeats = true;
        for (std::size_t i = from; i < from + span && repeats; ++i)
            repeats = same(i, i + lag);
        if (repeats)
            return lag;
    }
    return 0;
}

} // namespace

// Each theme plays through all its sections before it comes round again: the first lag at which the
// sound repeats is the theme's whole length, over a minute, not a bar or a section.
TEST(GameMusic, EachThemeRunsOverAMinuteBeforeItRepeats) {
    struct Case {
        const char* theme;
        bool tense;
        float seconds; // its length as composed
    };
    for (const Case c :
         {Case{title_theme, false, 64.0f}, Case{match_theme, false, 67.5f}, Case{match_theme, true, 67.5f}}) {
        const Heard heard = listen(c.theme, 2.0f * c.seconds + 25.0f, c.tense);
        // From 10 s in, past the first pass's start where nothing rings on from a pass before.
        const std::size_t found =
            period(heard.left, 10 * rate, 20 * rate, static_cast<std::size_t>(100 * rate));
        EXPECT_NEAR(static_cast<float>(found) / rate, c.seconds, 0.01f)
            << c.theme << (c.tense ? " tense" : "");
        EXPECT_GE(static_cast<float>(found) / rate, 60.0f) << c.theme;
    }
}

// The stings play once and end: a few seconds of sound, then silence.
TEST(GameMusic, TheStingsSoundOnceAndEnd) {
    for (const char* sting : {win_sting, lose_sting}) {
        const Heard heard = listen(sting, 12.0f);
        EXPECT_GT(rms(heard.left, 0, rate), 0.03f) << sting;
        EXPECT_LT(rms(heard.left, 6 * rate, 12 * rate), 1e-5f) << sting;
    }
}

// Heard as a whole, no piece reaches the limiter's knee: the music never distorts, and leaves room for
// the cues above it.
TEST(GameMusic, NoPieceClips) {
    for (const char* piece : {title_theme, match_theme, win_sting, lose_sting}) {
        for (const bool tense : {false, true}) {
            const Heard heard = listen(piece, 70.0f, tense);
            EXPECT_LT(std::max(peak(heard.left), peak(heard.right)), 0.8f)
                << piece << (tense ? " tense" : "");
        }
    }
}

// Every cue stands at least 6 dB above the music it plays over, at the theme's loudest second: the
// music ducks under it and sits below it to begin with.
TEST(GameMusic, EveryCueStandsAboveTheMusic) {
    const char* cues[] = {"throw",       "catch",     "rebound",  "block", "helper", "goalFor",
                          "goalAgainst", "countdown", "go",       "win",   "lose",   "levelCompleted",
                          "bomb",        "portal",    "fireball", "button"};
    for (const auto& [theme, tense] : {std::pair{title_theme, false}, std::pair{match_theme, true}}) {
        const Heard music = listen(theme, 66.0f, tense);
        std::size_t loudest = 0;
        float loudest_rms = 0.0f;
        for (std::size_t at = 0; at + rate <= music.left.size(); at += rate / 2) {
            const float level = rms(music.left, at, at + rate);
            if (level > loudest_rms) {
                loudest_rms = level;
                loudest = at;
            }
        }
        const float cue_at = static_cast<float>(loudest) / rate;
        for (const char* cue : cues) {
            const Heard alone = listen("", cue_at + 1.0f, false, cue, cue_at);
            const Heard both = listen(theme, cue_at + 1.0f, tense, cue, cue_at);
            // Where the cue is within 20 dB of its own peak: the part of it that is heard.
            const float top = peak(alone.left);
            std::size_t from = loudest, to = loudest;
            for (std::size_t i = loudest; i < alone.left.size(); ++i)
                if (std::abs(alone.left[i]) > top * 0.1f)
                    to = i + 1;
            ASSERT_GT(to, from) << cue;
            std::vector<float> under(both.left.size());
            for (std::size_t i = 0; i < under.size(); ++i)
                under[i] = both.left[i] - alone.left[i];
            const float above = 20.0f * std::log10(rms(alone.left, from, to) / rms(under, from, to));
            EXPECT_GE(above, 6.0f) << cue << " over " << theme << " at " << cue_at << " s";
        }
    }
}

// SOUND and MUSIC off, as the settings panel stores them, silence the cues and the themes.
TEST(GameMusic, TheSettingsSilenceTheCuesAndTheMusic) {
    struct Case {
        int sound_on, music_on;
    };
    // Two seconds of the title theme, then half a second with or without a goal's cue.
    const auto run = [](Case c, bool cue) {
        engine::World world(1);
        world.log().set_echo(false);
        auto& prefs = world.system<engine::Prefs>();
        prefs.set_int(player_settings::effects_key, c.sound_on);
        prefs.set_int(player_settings::music_key, c.music_on);
        engine::Sound& sound = world.system<engine::Sound>();
        define_game_sounds(sound);
        apply_player_settings(world);
        sound.play_music(title_theme);
        engine::Mixer& mixer = sound.start_output(rate);
        std::vector<float> heard(static_cast<std::size_t>(rate) * 5);
        mixer.render(heard.data(), rate * 2, 2);
        if (cue)
            sound.play("goalFor");
        mixer.render(heard.data() + static_cast<std::size_t>(rate) * 4, rate / 2, 2);
        return heard;
    };
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        const std::vector<float> with_cue = run(c, true), without = run(c, false);
        float cue_part = 0.0f;
        for (std::size_t i = 0; i < with_cue.size(); ++i)
            cue_part = std::max(cue_part, std::abs(with_cue[i] - without[i]));
        EXPECT_EQ(rms(without, 0, without.size()) > 1e-3f, c.music_on == 1) << c.sound_on << c.music_on;
        EXPECT_EQ(cue_part > 1e-3f, c.sound_on == 1) << c.sound_on << c.music_on;
    }
}
