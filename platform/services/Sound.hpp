#pragma once
// Sound: named cues the game plays at its moments, and pieces of music. Every cue played is recorded
// for the state dump's "sounds" list, whether or not anything is heard, so headless runs and tests show
// what a player would have heard and when.
//
// What a cue sounds like is a recipe defined by name (define()), what a piece sounds like a MusicPiece
// (define_music()); both are rendered into samples only when an output starts (start_output(), with
// the device's sample rate), so runs without a device synthesise nothing. A cue played without a recipe
// is recorded and silent. The mixer the output gets plays on the device's own thread; this class only
// hands it requests and volumes, so nothing here waits on the device.
//
// A cue can be placed in the world: it is panned by where the main camera shows that point, left of the
// screen on the left speaker.

#include "platform/core/System.hpp"
#include "platform/services/Mixer.hpp"
#include "platform/services/Music.hpp"
#include "platform/services/Synth.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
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
    // Sets (or replaces, before an output starts) the piece of music `name`.
    void define_music(std::string_view name, MusicPiece piece);

    // Plays cue `name` once at `pan` (-1 left .. 1 right). The first play of a name keeps a copy of it;
    // later ones allocate nothing. A cue asked for again within `retrigger_seconds` of game time of its
    // last play is not played again (nor recorded): a flam of one sound only blurs it.
    void play(std::string_view name, float pan = 0.0f) { start(name, pan, nullptr); }
    static constexpr double retrigger_seconds = 0.1;
    // Plays cue `name` panned to where the main camera shows world point `where`, and keeps the point
    // with the play for the presentation (each_placed_since).
    void play_at(std::string_view name, const glm::vec3& where) { start(name, pan_of(where), &where); }
    // The pan of world point `where`: the screen's left edge -pan_width, its right edge pan_width, the
    // centre (and any point with no main camera, or behind it) 0.
    float pan_of(const glm::vec3& where) const;
    static constexpr float pan_width = 0.8f;

    // Plays piece `name` from its start in place of the one playing (whose notes fade out); asking for
    // the piece that was asked for last does nothing, so it may be asked for every frame. A name with no
    // piece stops the music. Music is not listed in the dump's "sounds".
    void play_music(std::string_view name);
    void stop_music();
    // The piece asked for last ("" for none), whether or not it has played to its end.
    std::string_view current_music() const;
    // Fades a layer of the music in or out (layer 0 is on, the others off, until told otherwise).
    void set_music_layer(int layer, bool on);
    bool music_layer(int layer) const;

    // Turns a bus on or off (the player's settings); what is played is still recorded.
    void set_bus_enabled(SoundBus bus, bool enabled);
    bool bus_enabled(SoundBus bus) const { return m_enabled[static_cast<std::size_t>(bus)]; }

    // Renders every recipe and piece at `sample_rate` and returns the mixer the device's callback renders
    // from; music asked for before this starts now. It stays valid until stop_output() or the end of the
    // world: close the device before either.
    Mixer& start_output(int sample_rate);
    void stop_output();
    bool has_output() const { return m_mixer != nullptr; }

    // Cue names played since the last take or clear, oldest first.
    std::vector<std::string> take_recent();
    // Drops them, keeping the list's storage for the next ones.
    void clear_recent() { m_recent.clear(); }
    // Calls `seen_one(name)` for each cue played after the first `seen` of the world's plays, oldest
    // first, as far as the recent list still holds them, and returns the count to pass next time: the
    // presentation watches what plays without taking the list from the dump.
    template <typename F> std::uint64_t each_played_since(std::uint64_t seen, F&& seen_one) const {
        for (std::size_t i = first_fresh(seen); i < m_recent.size(); ++i)
            seen_one(std::string_view(m_cues[m_recent[i].cue].name));
        return m_played;
    }
    // The same for the plays placed in the world (play_at) alone: `seen_one(name, where)`.
    template <typename F> std::uint64_t each_placed_since(std::uint64_t seen, F&& seen_one) const {
        for (std::size_t i = first_fresh(seen); i < m_recent.size(); ++i)
            if (m_recent[i].placed)
                seen_one(std::string_view(m_cues[m_recent[i].cue].name), m_recent[i].where);
        return m_played;
    }

private:
    struct Cue {
        std::string name;
        SoundRecipe recipe;
        SoundBus bus = SoundBus::Effects;
        bool defined = false;
        std::vector<float> samples; // rendered by start_output
        double last_played = -1e9;  // game time of the last play
    };
    struct Piece {
        std::string name;
        MusicPiece music;
        std::unique_ptr<RenderedMusic> rendered; // by start_output
    };

    struct Play {
        std::size_t cue = 0; // index into m_cues
        glm::vec3 where{0.0f};
        bool placed = false; // played at `where`
    };

    // Plays and records cue `name`; `where`, when given, is the world point it was played at.
    void start(std::string_view name, float pan, const glm::vec3* where);
    // The index in m_recent of the first play after the first `seen`.
    std::size_t first_fresh(std::uint64_t seen) const {
        const std::uint64_t fresh =
            std::min<std::uint64_t>(seen <= m_played ? m_played - seen : m_played, m_recent.size());
        return m_recent.size() - static_cast<std::size_t>(fresh);
    }
    std::size_t cue_index(std::string_view name);
    const Piece* current_piece() const;
    void send_music();

    std::vector<Cue> m_cues;
    std::vector<Play> m_recent;
    std::uint64_t m_played = 0; // plays recorded since the world began
    std::vector<Piece> m_pieces;
    int m_current = -1; // index into m_pieces
    std::array<bool, Mixer::layer_count> m_layers{true, false, false, false};
    std::array<bool, Mixer::bus_count> m_enabled{true, true};
    std::unique_ptr<Mixer> m_mixer;
};

} // namespace engine
