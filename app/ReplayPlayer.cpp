/*
 * Feeds a recorded run back into a world and checks that it comes out the same. For each frame the
 * calls must come in this order: before_frame, then the tick, in whose input phase poll runs, then
 * after_frame. Both before_frame and poll walk the one event list, each with its own cursor and
 * each applying only the kinds that belong to it. The match report gathers in m_lines and the
 * state is hashed at the recorded checkpoints; verdict weighs both once playing stops.
 */
#include "app/ReplayPlayer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"

namespace {

using Kind = engine::Replay::Event::Kind;

bool before_its_frame(Kind kind) {
    return kind == Kind::KeyClick || kind == Kind::Screen || kind == Kind::FrameTime;
}

} // namespace

// The report's callback captures `this` while m_report_out and m_lines are still to be
// initialised, as they are declared after m_report, so it must not run during construction. The
// screen size is read from m_replay, since the parameter has been moved from.
ReplayPlayer::ReplayPlayer(engine::Replay replay, const engine::ProjectSettings& project,
                           std::FILE* report_out)
    : m_replay(std::move(replay)), m_dumper(project), m_report([this](std::string_view line) {
          m_lines.emplace_back(line);
          if (m_report_out) {
              // A string_view need not end in a null, so the length is passed along with the data.
              std::fprintf(m_report_out, "%.*s\n", static_cast<int>(line.size()), line.data());
              std::fflush(m_report_out);
          }
      }),
      m_report_out(report_out), m_screen(m_replay.size) {}

double ReplayPlayer::before_frame(engine::World& world) {
    // The coming frame's number: with 41 frames played, the events stamped 42 are applied here. By
    // the input phase the count has moved on, so poll uses it without the + 1.
    const std::int64_t frame = world.time().frame_count + 1;
    const auto& events = m_replay.events;
    double seconds = engine::World::headless_frame_seconds;
    // A window resized before its keys were read: the sizes first, then the key clicks. The size is set
    // every frame, so a replay's own window keeps the recorded screen whatever its size.
    for (std::size_t i = m_before; i < events.size() && events[i].frame <= frame; ++i)
        if (events[i].frame == frame && events[i].kind == Kind::Screen)
            m_screen = events[i].size;
    world.set_screen_size(m_screen);
    world.set_fitted_views(m_replay.fitted_views);
    // Passes over every event up to this frame, pointer events too, as poll finds those with
    // m_input. Only the cursor moves for an event of an earlier frame; it is not applied late.
    for (; m_before < events.size() && events[m_before].frame <= frame; ++m_before) {
        const engine::Replay::Event& event = events[m_before];
        if (event.frame < frame)
            continue;
        if (event.kind == Kind::KeyClick)
            click(world, event.target);
        else if (event.kind == Kind::FrameTime)
            seconds = event.seconds;
    }
    // A frame without a FrameTime event lasts the headless length, as the recorder notes only the
    // others.
    return seconds;
}

// The bot, if there is one, acts before the recorded events of the same frame. The recorder leaves
// out what the pointer does in the input phase of an autoplay run, so the bot's own actions are
// not played twice.
void ReplayPlayer::poll(engine::World& world, engine::Pointer& pointer) {
    if (m_bot)
        m_bot->poll(world, pointer);
    const std::int64_t frame = world.time().frame_count;
    const auto& events = m_replay.events;
    for (; m_input < events.size() && events[m_input].frame <= frame; ++m_input) {
        const engine::Replay::Event& event = events[m_input];
        if (event.frame < frame || before_its_frame(event.kind))
            continue;
        switch (event.kind) {
        case Kind::Press:
            pointer.press(event.at,
                          event.by_finger ? engine::Pointer::Device::Finger : engine::Pointer::Device::Mouse);
            break;
        case Kind::Move:
            pointer.move(event.at);
            break;
        case Kind::Release:
            pointer.release(event.at);
            break;
        case Kind::Click:
            click(world, event.target);
            break;
        default:
            break;
        }
    }
}

// Several objects may share a path: one whose button is missing, disabled or refuses the click is
// passed over for the next. When none takes it, the click is dropped without a message, and only
// the later checks can show the effect.
void ReplayPlayer::click(engine::World& world, const std::string& path) {
    // The first of that path a player could press, as the recorded click found it.
    for (engine::GameObject* object : world.all_objects())
        if (object->path() == path)
            if (auto* button = object->get_component<engine::Button>();
                button && button->is_active_and_enabled() && button->click())
                return;
}

void ReplayPlayer::after_frame(engine::World& world) {
    m_report.after_frame(world);
    const std::int64_t frame = world.time().frame_count;
    const auto& checkpoints = m_replay.checkpoints;
    while (m_checkpoint < checkpoints.size() && checkpoints[m_checkpoint].first < frame)
        ++m_checkpoint;
    if (m_checkpoint < checkpoints.size() && checkpoints[m_checkpoint].first == frame) {
        // Once a difference is found the state is no longer hashed, so the first one stands. It
        // began somewhere after the checkpoint before, not necessarily in this very frame.
        if (!m_first_difference &&
            engine::hash_state(m_dumper.state(world)) != checkpoints[m_checkpoint].second)
            m_first_difference = frame;
        ++m_checkpoint;
    }
}

// The tests run from the most telling to the least: a failed checkpoint is reported even when the
// run stopped early, and the final hash and report are compared only when all frames were played.
std::string ReplayPlayer::verdict(engine::World& world, bool& exact) {
    exact = false;
    const std::int64_t frame = world.time().frame_count;
    const std::string frames = std::to_string(m_replay.frames);
    if (m_first_difference)
        return "differs: the state first differs at frame " + std::to_string(*m_first_difference) +
               " (checked every " + std::to_string(engine::Replay::checkpoint_frames) + " frames)";
    if (frame < m_replay.frames)
        return "stopped at frame " + std::to_string(frame) + " of " + frames + ": not checked to the end";
    if (engine::hash_state(m_dumper.state(world)) != m_replay.final_hash)
        return "differs: the final state (frame " + frames + ") differs from the recorded one";
    for (std::size_t i = 0; i < std::max(m_lines.size(), m_replay.report.size()); ++i)
        if (i >= m_lines.size() || i >= m_replay.report.size() || m_lines[i] != m_replay.report[i])
            return "differs: the match report differs from its line " + std::to_string(i + 1);
    exact = true;
    return "exact: " + frames + " frames, final state " + engine::hash_text(m_replay.final_hash) + ", " +
           std::to_string(m_lines.size()) + " report lines";
}
