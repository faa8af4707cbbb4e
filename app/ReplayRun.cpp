/*
 * Plays a replay through a session, one frame at a time, and moves to any frame by playing up to
 * it. The replay itself is kept, because every session started gets a fresh player with its own
 * copy. Going back means replacing the session, so references to its world do not outlive a
 * backward seek.
 */
#include "app/ReplayRun.hpp"

#include "app/ReplayPlayer.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

// "frame 300  goal: opponent scores, 0-1 at 0:44": the frame of each goal line.
std::vector<std::int64_t> goals_in(const std::vector<std::string>& report) {
    std::vector<std::int64_t> goals;
    for (const std::string& line : report) {
        constexpr std::string_view frame = "frame ";
        if (!line.starts_with(frame) || line.find("  goal: ") == std::string::npos)
            continue;
        goals.push_back(std::strtoll(line.c_str() + frame.size(), nullptr, 10));
    }
    return goals;
}

} // namespace

// The goals are read from m_replay, which is declared before m_goals, as the parameter is already
// moved from.
ReplayRun::ReplayRun(const Options& options, engine::Replay replay)
    : m_options(options), m_replay(std::move(replay)), m_goals(goals_in(m_replay.report)) {}

std::unique_ptr<ReplayRun> ReplayRun::open(const Options& options, engine::Replay replay) {
    std::unique_ptr<ReplayRun> run(new ReplayRun(options, std::move(replay)));
    run->m_session = run->start_session();
    if (!run->m_session)
        return nullptr;
    return run;
}

// What the replay fixes replaces the values in `given`, and the options cleared after it keep the
// caller's saving, recording and input out of the run. Whatever is not named here passes through
// unchanged.
Options ReplayRun::options_for(const Options& given, const engine::Replay& replay) {
    Options options = given;
    options.scene = replay.scene;
    options.seed = replay.seed;
    options.size = replay.size;
    options.safe_area = replay.safe_area;
    options.prefs.assign(replay.store.begin(), replay.store.end());
    options.save.clear();
    options.record.clear();
    options.replays.clear();
    options.input.clear();
    options.autoplay = false;
    options.frames = replay.frames;
    return options;
}

Options ReplayRun::options_for_match(const Session& session, const engine::Replay& replay) {
    Options options;
    options.data = session.assets_folder().string();
    options.analytics = false;
    return options_for(options, replay);
}

std::unique_ptr<Session> ReplayRun::start_session() const {
    auto session = Session::open(m_options);
    // The null stream means the report's lines are collected for the verdict but not printed.
    if (session)
        session->play(std::make_unique<ReplayPlayer>(m_replay, session->project(), nullptr));
    return session;
}

std::optional<std::int64_t> ReplayRun::goal_after(std::int64_t frame) const {
    // Strictly later, and it relies on the report listing goals in frame order. With goals at 300
    // and 900, frame 299 gives 300, frame 300 gives 900 and frame 900 gives none.
    const auto next = std::upper_bound(m_goals.begin(), m_goals.end(), frame);
    if (next == m_goals.end())
        return std::nullopt;
    return *next;
}

void ReplayRun::step() {
    if (at_end())
        return;
    engine::World& world = m_session->world();
    // The length handed in is only the default; the tick lasts what the session returns.
    world.tick(m_session->before_frame(engine::World::headless_frame_seconds));
    m_session->after_frame();
}

bool ReplayRun::seek(std::int64_t frame) {
    // In a replay of 1000 frames, 1200 becomes 1000 and -5 becomes 0. Going from 500 to 200 then
    // starts afresh and plays 200 frames, while from 500 to 700 plays 200 more.
    frame = std::clamp<std::int64_t>(frame, 0, last_frame());
    if (frame < this->frame()) {
        // The old session goes first: a match controller stands alone in the process, and a second one
        // made beside it would stay idle.
        m_session.reset();
        m_session = start_session();
        ++m_starts;
        if (!m_session)
            return false;
    }
    // Ends because the target is clamped to the last frame, before which step does not refuse to
    // play.
    while (this->frame() < frame)
        step();
    return true;
}
