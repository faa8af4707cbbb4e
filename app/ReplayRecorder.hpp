#pragma once
// Records a run as a replay (--record FILE): the run's start (seed, scene, screen, the store's values),
// every event the pointer passes on (but a move another event overtakes in its frame) and every click a
// button takes, the real length of each frame that is not 1/60 s, a hash of the state every
// Replay::checkpoint_frames frames and after the last, and the match report. It only watches: a
// recorded run plays exactly as one that is not.

#include "app/MatchReport.hpp"
#include "platform/data/Replay.hpp"
#include "platform/data/StateDump.hpp"
#include "platform/storage/Prefs.hpp"

#include <string>

namespace engine {
class World;
}

class ReplayRecorder {
public:
    // Starts recording `world` as it stands before its first frame: `store` holds the store's values
    // before the scene `scene` loaded.
    // `autoplay`: the autoplay bot drives the pointer, and what it does is left out.
    ReplayRecorder(engine::World& world, const engine::ProjectSettings& project, std::string program,
                   const engine::Prefs::Entries& store, const std::string& scene,
                   const std::optional<glm::ivec4>& safe_area, bool autoplay);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Just before each frame runs, handed the real seconds it will last.
    void before_frame(const engine::World& world, double seconds);
    // After each frame.
    void after_frame(engine::World& world);
    // The whole replay, closed with the state of `world` now.
    engine::Replay finish(engine::World& world);

    // True after the frame in which a match came to its result.
    bool match_ended() const { return m_match_ended; }
    // The replay so far, closed with the state of `world` now, to be watched from the countdown of the
    // match that ended last.
    engine::Replay match_so_far(engine::World& world);

private:
    engine::World& m_world;
    engine::StateDump m_dumper;
    engine::Replay m_replay;
    MatchReport m_report;
    glm::ivec2 m_screen{0};
    glm::vec2 m_pointer_at{0.0f}; // where the pointer's last recorded event left it
    std::int64_t m_countdown = 0; // the frame of the latest countdown in the report
    bool m_match_ended = false;
};
