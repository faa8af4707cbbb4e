/*
 * Builds the synthesiser recipes behind the game's cue names. Small helpers take and return tone
 * layers by value, so they nest: a wave, a pitch and an envelope make a tone, which can then pass
 * through a pitch glide or frequency modulation. The layers are gathered into a recipe with one
 * overall gain, or spread out in time as an arpeggio. The one public function defines each cue
 * under its name, then passes the same sound system on to the music definitions.
 */
#include "game/looks/GameSounds.hpp"

#include "game/looks/GameMusic.hpp"
#include "platform/services/Sound.hpp"

#include <cmath>
#include <initializer_list>

using engine::Envelope;
using engine::SoundRecipe;
using engine::ToneLayer;
using engine::Wave;

namespace {

// Equal temperament from MIDI note numbers: 60 is middle C, 69 is A 440.
float note(int midi) {
    // Twelve steps double the frequency: 81 gives 880 Hz, and 60 gives 440 * 2^(-0.75), about
    // 261.6 Hz. The division must be in floats, or the notes within an octave would fall together
    // on one pitch.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Envelope pluck(float decay, float attack = 0.004f) {
    return Envelope{attack, decay, 0.0f, 0.0f, 0.02f};
}

ToneLayer tone(Wave wave, float frequency, Envelope envelope, float gain = 1.0f, float start = 0.0f) {
    ToneLayer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.envelope = envelope;
    layer.gain = gain;
    layer.start = start;
    return layer;
}

// Sets the pitch the layer ends on. The layer is a copy, so its starting pitch and everything else
// stay as the caller built them.
ToneLayer glide(ToneLayer layer, float to) {
    layer.frequency_end = to;
    return layer;
}

ToneLayer fm(ToneLayer layer, float ratio, float index) {
    layer.fm_ratio = ratio;
    layer.fm_index = index;
    return layer;
}

ToneLayer noise(float lowpass, Envelope envelope, float gain = 1.0f, float start = 0.0f) {
    // Noise has no pitch of its own, so the frequency is 0 and the lowpass sets how dull or bright
    // it sounds.
    ToneLayer layer = tone(Wave::Noise, 0.0f, envelope, gain, start);
    layer.lowpass = lowpass;
    return layer;
}

// A small bell note: FM with a non-integer ratio gives the metallic shimmer.
ToneLayer bell(int midi, float start, float decay, float gain) {
    return fm(tone(Wave::Sine, note(midi), pluck(decay), gain, start), 3.5f, 1.2f);
}

SoundRecipe recipe(std::initializer_list<ToneLayer> layers, float gain) {
    return SoundRecipe{layers, gain, 0.0f};
}

// Each note adds two layers that start together: a triangle and, an octave above, a quieter bell
// with 0.6 of its decay. Four notes with a step of 0.08 make eight layers, starting in pairs at 0,
// 0.08, 0.16 and 0.24. A decay longer than the step lets the notes ring into each other.
SoundRecipe arpeggio(std::initializer_list<int> notes, float step, float decay, float gain) {
    SoundRecipe made{{}, gain, 0.0f};
    float at = 0.0f;
    for (const int midi : notes) {
        made.layers.push_back(tone(Wave::Triangle, note(midi), pluck(decay), 0.8f, at));
        made.layers.push_back(bell(midi + 12, at, decay * 0.6f, 0.3f));
        at += step;
    }
    return made;
}

} // namespace

void define_game_sounds(engine::Sound& sound) {
    sound.define("button", recipe({glide(tone(Wave::Sine, 880.0f, pluck(0.05f)), 700.0f),
                                   tone(Wave::Triangle, 1760.0f, pluck(0.02f), 0.2f)},
                                  0.35f));
    sound.define("throw", recipe({noise(2200.0f, Envelope{0.03f, 0.12f, 0.0f, 0.0f, 0.03f}, 0.9f),
                                  glide(tone(Wave::Sine, 260.0f, pluck(0.12f, 0.01f), 0.4f), 620.0f)},
                                 0.45f));
    sound.define("catch", recipe({glide(tone(Wave::Sine, 240.0f, pluck(0.09f)), 120.0f),
                                  noise(900.0f, pluck(0.03f), 0.4f)},
                                 0.5f));
    sound.define("rebound", recipe({fm(tone(Wave::Sine, 520.0f, pluck(0.12f)), 1.4f, 1.5f)}, 0.35f));
    sound.define("block", recipe({glide(tone(Wave::Triangle, 340.0f, pluck(0.08f)), 300.0f),
                                  noise(3000.0f, pluck(0.02f, 0.002f), 0.35f)},
                                 0.4f));
    sound.define("helper", recipe({glide(tone(Wave::Sine, 620.0f, pluck(0.14f)), 930.0f),
                                   tone(Wave::Triangle, 1240.0f, pluck(0.06f), 0.2f)},
                                  0.35f));
    sound.define("goalFor", arpeggio({72, 76, 79, 84}, 0.08f, 0.35f, 0.45f));
    // Falls through a minor chord (G, E flat, C), where the player's goal climbs a major one.
    sound.define("goalAgainst", arpeggio({67, 63, 60}, 0.12f, 0.4f, 0.4f));
    sound.define("countdown", recipe({tone(Wave::Sine, 660.0f, pluck(0.12f)),
                                      tone(Wave::Triangle, 1320.0f, pluck(0.05f), 0.2f)},
                                     0.4f));
    // 990 is a fifth above the countdown's 660, and both cues share a triangle at 1320, which ties
    // them together.
    sound.define("go", recipe({tone(Wave::Sine, 990.0f, pluck(0.35f)),
                               tone(Wave::Triangle, 1320.0f, pluck(0.3f), 0.4f), bell(84, 0.0f, 0.3f, 0.3f)},
                              0.4f));
    sound.define("win", arpeggio({72, 76, 79, 84, 88}, 0.11f, 0.6f, 0.45f));
    sound.define("lose", arpeggio({67, 65, 63, 60}, 0.18f, 0.5f, 0.4f));
    sound.define("levelCompleted", arpeggio({67, 72, 76, 79, 84, 91}, 0.09f, 0.7f, 0.45f));
    sound.define("bomb", recipe({noise(700.0f, Envelope{0.005f, 0.6f, 0.0f, 0.0f, 0.1f}),
                                 glide(tone(Wave::Sine, 90.0f, pluck(0.5f)), 40.0f)},
                                0.7f));
    // Glide and modulation set different fields of the layer, so the order they are nested in
    // makes no difference.
    sound.define(
        "portal",
        recipe({fm(glide(tone(Wave::Sine, 400.0f, Envelope{0.03f, 0.3f, 0.0f, 0.0f, 0.05f}), 1600.0f), 0.5f,
                   2.0f)},
               0.3f));
    sound.define(
        "fireball",
        recipe({noise(1600.0f, Envelope{0.05f, 0.45f, 0.0f, 0.0f, 0.1f}, 0.8f),
                glide(tone(Wave::Square, 110.0f, Envelope{0.02f, 0.5f, 0.0f, 0.0f, 0.1f}, 0.5f), 220.0f)},
               0.45f));
    define_game_music(sound);
}
