#pragma once
// Sound: named cues the game plays at its moments, and music loops. Every cue played is recorded for
// the state dump's "sounds" list, whether or not anything is heard, so headless runs and tests show
// what a player would have heard and when.
//
// What a cue sounds like is a recipe defined by name (define()), rendered into samples only when an
// output starts (start_output(), with the device's sample rate), so runs without a device synthesise
// nothing. A cue played without a recipe is recorded and silent. The mixer the output gets plays on the
// device's own thread; this class only hands it requests and volumes, so play() never waits.

#include "platform/core/System.hpp"
#include "platform/services/Mixer.hpp"
#include "platform/services/Synth.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sound : public System {
public:
    // Room for the cues of a busy frame, so recording them never goes to the heap in play.
    explicit Sound(World& world) : System(world) { m_recent.reserve(32); }
    ~Sound() override;

    // Sets (or replaces, before an output starts) the recipe of cue `name`, played on `bus`.
    void define(std::string_view name, SoundRecipe recipe, SoundBus bus = SoundBus::Effects);

    // Plays cue `name` once. The first play of a name keeps a copy of it; later ones allocate nothing.
    // A cue asked for again within `retrigger_seconds` of game time of its last play is not played
    // again (nor recorded): a flam of one sound only blurs it.
    void play(std::string_view name);
    static constexpr double retrigger_seconds = 0.1;
    // Loops cue `name` on the music bus from now on (once: a second call for the same loop does
    // nothing). Music is not listed in the dump's "sounds".
    void play_music(std::string_view name);

    // Turns a bus on or off (the player's settings); what is played is still recorded.
    void set_bus_enabled(SoundBus bus, bool enabled);
    bool bus_enabled(SoundBus bus) const { return m_enabled[static_cast<std::size_t>(bus)]; }

    // Renders every recipe at `sample_rate` and returns the mixer the device's callback renders from;
    // music asked for before this starts now. It stays valid until stop_output() or the end of the world:
    // close the device before either.
    Mixer& start_output(int sample_rate);
    void stop_output();
    bool has_output() const { return m_mixer != nullptr; }

    // Cue names played since the last take or clear, oldest first.
    std::vector<std::string> take_recent();
    // Drops them, keeping the list's storage for the next ones.
    void clear_recent() { m_recent.clear(); }

private:
    struct Cue {
        std::string name;
        SoundRecipe recipe;
        SoundBus bus = SoundBus::Effects;
        bool defined = false;
        std::vector<float> samples; // rendered by start_output
        double last_played = -1e9;  // game time of the last play
    };

    std::size_t cue_index(std::string_view name);
    void send(const Cue& cue, bool loop);

    std::vector<Cue> m_cues;
    std::vector<std::size_t> m_recent; // indices into m_cues
    std::vector<std::size_t> m_music;  // loops asked for, in order
    std::array<bool, Mixer::bus_count> m_enabled{true, true};
    std::unique_ptr<Mixer> m_mixer;
};

} // namespace engine
