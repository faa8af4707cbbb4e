#pragma once
// A replay being watched: a session that plays it from its first frame, and seeking to any frame by
// playing there without drawing. A seek forward plays on from where the run is; a seek back starts a
// fresh session and plays from the start, which is quick (a minute of play in well under a second).
//
//   auto run = ReplayRun::open(options, replay);
//   run->seek(run->goal_after(run->frame()) + 1); // the frame after the next goal
//   while (!run->at_end()) run->step();

#include "app/Options.hpp"
#include "app/Session.hpp"
#include "platform/data/Replay.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ReplayRun {
public:
    // `options` are those of the replay's run (ReplayCommand.cpp). Null after the session's faults are
    // printed on stderr.
    static std::unique_ptr<ReplayRun> open(const Options& options, engine::Replay replay);
    // The options of the run `replay` recorded, from `given` (the assets folder, the log, the dumps): on
    // a store of its own in memory, so a replay never moves progress.
    static Options options_for(const Options& given, const engine::Replay& replay);
    // The options of a match `session` just played, to watch beside it: its assets, no analytics.
    static Options options_for_match(const Session& session, const engine::Replay& replay);

    // One run of a replay at a time: its match controller is the process's only one.
    Session& session() { return *m_session; }
    const engine::Replay& replay() const { return m_replay; }
    // The frames played so far; 0 before the first.
    std::int64_t frame() { return m_session->world().time().frame_count; }
    // Where watching starts: the kick-off a replay of one match marks, else its first frame.
    std::int64_t first_frame() const { return m_replay.watch_from; }
    std::int64_t last_frame() const { return m_replay.frames; }
    bool at_end() { return frame() >= last_frame(); }
    // The frames at which the recorded report counts a goal, in order.
    const std::vector<std::int64_t>& goal_frames() const { return m_goals; }
    // The first goal after `frame`, if any.
    std::optional<std::int64_t> goal_after(std::int64_t frame) const;

    // Plays one frame as recorded. Does nothing at the end.
    void step();
    // Plays (or starts again and plays) to `frame`, clamped to the replay's frames. False when a new
    // session cannot be opened (its files gone meanwhile): the run is over then, with no session.
    bool seek(std::int64_t frame);
    // Counts the sessions started: whatever draws the run must forget an old session's world.
    std::uint64_t starts() const { return m_starts; }

private:
    ReplayRun(const Options& options, engine::Replay replay);
    std::unique_ptr<Session> start_session() const;

    Options m_options;
    engine::Replay m_replay;
    std::vector<std::int64_t> m_goals;
    std::unique_ptr<Session> m_session;
    std::uint64_t m_starts = 1;
};
