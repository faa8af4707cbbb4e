/*
 * Builds a replay by watching a live world. The constructor notes how the run starts and hangs an
 * observer on the pointer, which appends input events as they happen. Around each tick,
 * before_frame adds changes of screen size and odd frame lengths, and after_frame adds report
 * lines and state hashes. All of it goes into m_replay, which finish closes and hands out as a
 * copy.
 */
#include "app/ReplayRecorder.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"

#include <algorithm>

ReplayRecorder::ReplayRecorder(engine::World& world, const engine::ProjectSettings& project,
                               std::string program, const engine::Prefs::Entries& store,
                               const std::string& scene, const std::optional<glm::ivec4>& safe_area,
                               bool autoplay)
    : m_world(world), m_dumper(project),
      m_report([this](std::string_view line) { m_replay.report.emplace_back(line); }),
      m_screen(world.screen_size()) {
    m_replay.program = std::move(program);
    m_replay.seed = world.random().seed();
    m_replay.scene = scene;
    m_replay.size = m_screen;
    m_replay.safe_area = safe_area;
    m_replay.autoplay = autoplay;
    for (const auto& [key, value] : store)
        m_replay.store.emplace_back(key, value);
    // The observer holds `this`, so the recorder must stay where it is and take the observer off
    // before it dies.
    world.system<engine::Pointer>().set_observer([this](const engine::Pointer::Event& event, bool in_input) {
        using Kind = engine::Replay::Event::Kind;
        // The bot presses, moves and releases in the input phase, and what it presses clicks there.
        if (m_replay.autoplay && in_input)
            return;
        // An event in the input phase of frame 42 is stamped 42. A key click between frames 41 and
        // 42 sees a count of 41 and is also stamped 42, the number ReplayPlayer::before_frame
        // looks for.
        engine::Replay::Event recorded;
        // A click from outside the input phase (a key) is taken before the next frame runs.
        recorded.frame = m_world.time().frame_count + (in_input ? 0 : 1);
        recorded.at = event.at;
        recorded.target = event.target;
        switch (event.kind) {
        case engine::Pointer::Event::Kind::Press:
            recorded.kind = Kind::Press;
            recorded.by_finger = event.device == engine::Pointer::Device::Finger;
            break;
        case engine::Pointer::Event::Kind::Move:
            // A move to where the pointer is changes nothing: the bot and the mouse send many.
            if (event.at == m_pointer_at)
                return;
            recorded.kind = Kind::Move;
            break;
        case engine::Pointer::Event::Kind::Release:
            recorded.kind = Kind::Release;
            break;
        case engine::Pointer::Event::Kind::Click:
            recorded.kind = in_input ? Kind::Click : Kind::KeyClick;
            break;
        }
        // Clicks carry a target and leave the pointer where it was, so they neither update
        // m_pointer_at nor push out a move before them. Move, move, release in one frame keeps
        // only the release; move, click, move keeps all three.
        if (recorded.kind != Kind::Click && recorded.kind != Kind::KeyClick) {
            m_pointer_at = event.at;
            // The game reads the pointer only after the input phase, so a move that another of the
            // pointer's events follows in the same frame is overtaken: a mouse sends several a frame.
            auto& events = m_replay.events;
            // Only the last event is looked at, and only within the same frame: a move of an
            // earlier frame was seen by the game and has to stay.
            if (!events.empty() && events.back().kind == Kind::Move && events.back().frame == recorded.frame)
                events.pop_back();
        }
        m_replay.events.push_back(std::move(recorded));
    });
}

ReplayRecorder::~ReplayRecorder() {
    // The world must still exist here, though its pointer system may already be gone.
    if (auto* pointer = m_world.find_system<engine::Pointer>())
        pointer->set_observer(nullptr);
}

void ReplayRecorder::before_frame(const engine::World& world, double seconds) {
    using Kind = engine::Replay::Event::Kind;
    // Numbered like the key clicks, for the frame about to run. A Screen event can stand behind a
    // key click of the same frame, which is why the player looks for sizes first.
    const std::int64_t frame = world.time().frame_count + 1;
    // Overwritten each frame, so the replay holds one value for the whole run: the latest.
    m_replay.fitted_views = world.fitted_views();
    if (world.screen_size() != m_screen) {
        m_screen = world.screen_size();
        engine::Replay::Event event;
        event.frame = frame;
        event.kind = Kind::Screen;
        event.size = m_screen;
        m_replay.events.push_back(event);
    }
    // An exact comparison on purpose: a length that differs at all is stored in full, and a run at
    // the fixed step adds no events.
    if (seconds != engine::World::headless_frame_seconds) {
        engine::Replay::Event event;
        event.frame = frame;
        event.kind = Kind::FrameTime;
        event.seconds = seconds;
        m_replay.events.push_back(event);
    }
}

void ReplayRecorder::after_frame(engine::World& world) {
    // The report's callback appends straight to m_replay.report, so the lines from this index on
    // are the ones this frame added. The match-ended flag is worked out from them afresh and holds
    // for one frame only.
    const std::size_t lines_before = m_replay.report.size();
    m_report.after_frame(world);
    m_match_ended = false;
    for (std::size_t i = lines_before; i < m_replay.report.size(); ++i) {
        const std::string& line = m_replay.report[i];
        if (line.ends_with("  countdown"))
            m_countdown = world.time().frame_count;
        if (line.find("  result: ") != std::string::npos)
            m_match_ended = true;
    }
    const std::int64_t frame = world.time().frame_count;
    // Must run once for every frame, or a checkpoint is lost.
    if (frame % engine::Replay::checkpoint_frames == 0)
        m_replay.checkpoints.emplace_back(frame, engine::hash_state(m_dumper.state(world)));
}

// Hands out a copy and leaves the recording open, so it can be called in mid-run, as match_so_far
// does, and again later.
engine::Replay ReplayRecorder::finish(engine::World& world) {
    m_replay.frames = world.time().frame_count;
    m_replay.final_hash = engine::hash_state(m_dumper.state(world));
    return m_replay;
}

engine::Replay ReplayRecorder::match_so_far(engine::World& world) {
    engine::Replay replay = finish(world);
    // With no countdown reported yet m_countdown is 0, and watching starts at the beginning.
    replay.watch_from = std::min(m_countdown, replay.frames);
    return replay;
}
