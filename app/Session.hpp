#pragma once
// One run of the game, whatever drives its frames: the assets, the world with its systems (pointer,
// store, haptics) and its first scene, the input script and the dump file, all set up from the options.
// A runner ticks the world and calls after_frame() after each frame and finish() at the end.

#include "app/AutoplayBot.hpp"
#include "app/DumpFile.hpp"
#include "app/Options.hpp"
#include "app/ReplayPlayer.hpp"
#include "app/ReplayRecorder.hpp"
#include "app/ReplayRing.hpp"
#include "platform/core/World.hpp"
#include "platform/data/Assets.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/services/Analytics.hpp"

#include <functional>
#include <memory>
#include <optional>

class Session {
public:
    // The scenes a run without --scene tries, in order: the first whose file exists plays.
    static constexpr std::string_view default_scenes[] = {"title", "game", "demo"};
    // Frames a headless run without --frames plays (10 s of game).
    static constexpr std::int64_t default_headless_frames = 600;

    // The session, or null after printing each fault in one line on stderr (exit status 2).
    static std::unique_ptr<Session> open(const Options& options);

    engine::World& world() { return *m_world; }
    const engine::ProjectSettings& project() const { return m_assets.project(); }

    // Lets the autoplay bot drive the pointer, unless an input script already does. Asked for by
    // --autoplay, and by the run standing in for a window nobody could open.
    void use_autoplay(bool idle = false);
    bool autoplaying() const { return m_bot.has_value(); }
    // A run that fell back to headless without --frames stops where a headless run would.
    void use_headless_frame_limit() {
        if (!m_frame_limit)
            m_frame_limit = default_headless_frames;
    }
    // True once the frame limit is reached or a quit was asked for (by the script or the game).
    bool done() const;
    // The state dump of the world now, as a --dump line holds it (taking the log lines since the last).
    nlohmann::ordered_json state_dump() { return m_dumper->take(*m_world); }
    // Plays `player`'s replay: its events drive the pointer, its frames last as recorded, it checks each
    // frame, and the run stops where the recording did.
    void play(std::unique_ptr<ReplayPlayer> player);
    ReplayPlayer* player() { return m_player.get(); }
    // The replay of the match that came to its result last, in a run that keeps its matches (--replays,
    // a player's window); null before any.
    const engine::Replay* last_match() const { return m_last_match ? &*m_last_match : nullptr; }
    bool keeps_matches() const { return m_ring.has_value(); }
    // Called each time a match's replay has been written into the ring (a page copies it to IndexedDB).
    void set_after_keeping_match(std::function<void()> after) { m_after_keeping = std::move(after); }
    // The assets folder the run plays.
    const std::filesystem::path& assets_folder() const { return m_assets.root(); }
    // After a replay's session has had the analytics clients to itself (ReplayRun), this run's event
    // log takes them again, as fresh clients.
    void take_back_analytics();
    // Just before each frame runs, handed the real seconds it would last; returns the seconds it lasts (a
    // replay's own), which a recording keeps.
    double before_frame(double seconds);
    // Writes the dumps due after this frame; false when the dump file cannot be written.
    bool after_frame();
    // Writes the dump after the last frame, the replay (--record) and saves the store; false when the dump
    // or the replay cannot be written.
    bool finish();

private:
    explicit Session(const std::filesystem::path& data);
    bool set_up(const Options& options);
    bool load_first_scene(const Options& options);
    bool add_progress_notice(); // false after printing the notice template's faults
    bool write_dump();
    bool write_replay();
    void keep_match(); // the replay of the match just ended, into the ring

    // Members are destroyed in the reverse of their order here. Declared before the world, which refers to
    // them until it is gone (the pointer keeps a plain pointer to the script or the bot):
    engine::Assets m_assets;
    std::optional<engine::InputScript> m_script;
    std::unique_ptr<ReplayPlayer> m_player;
    std::optional<AutoplayBot> m_bot;
    std::optional<engine::StateDump> m_dumper;
    std::unique_ptr<DumpFile> m_dump;
    std::unique_ptr<engine::World> m_world;
    // Declared after the world: the analytics clients' event log reports into the world's log, so the
    // scope (and with it the event log) ends before the world does.
    std::optional<engine::AnalyticsScope> m_analytics;
    std::optional<std::int64_t> m_frame_limit;
    std::string m_record;             // --record's file
    std::optional<ReplayRing> m_ring; // where the last matches' replays are kept
    bool m_ring_failing = false;      // the last match's replay could not be kept
    std::optional<engine::Replay> m_last_match;
    std::function<void()> m_after_keeping;
    bool m_analytics_on = true;
    std::optional<ReplayRecorder> m_recorder;
};
