#pragma once
// Plays a replay into a session: the pointer events and clicks each in the frame they were recorded in,
// the screen sizes and key clicks just before their frame, each frame's recorded length; and checks the
// run against the recording as it goes (the state hash at each checkpoint, then the final state and the
// match report). The finger and the keys play no part.

#include "app/MatchReport.hpp"
#include "platform/data/Replay.hpp"
#include "platform/data/StateDump.hpp"
#include "platform/input/Pointer.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ReplayPlayer final : public engine::InputSource {
public:
    // `report_out`, when given, shows the match report as the replay plays.
    ReplayPlayer(engine::Replay replay, const engine::ProjectSettings& project, std::FILE* report_out);

    const engine::Replay& replay() const { return m_replay; }
    // For a replay the bot played: the bot, seeded as the recorded one was, plays the pointer again.
    void use_bot(std::unique_ptr<engine::InputSource> bot) { m_bot = std::move(bot); }

    // Just before a frame runs: applies what comes before it and returns the seconds it lasts.
    double before_frame(engine::World& world);
    void poll(engine::World& world, engine::Pointer& pointer) override;
    // After each frame: the match report and the checkpoint of that frame.
    void after_frame(engine::World& world);

    // The check's outcome in one line: "exact: ..." when the run reached the recording's end on its
    // final state and report, else what differs first. `exact` says which.
    std::string verdict(engine::World& world, bool& exact);

private:
    void click(engine::World& world, const std::string& path);

    engine::Replay m_replay;
    engine::StateDump m_dumper;
    MatchReport m_report;
    std::FILE* m_report_out;
    glm::ivec2 m_screen;              // the recorded screen size now
    std::vector<std::string> m_lines; // this run's report
    std::size_t m_before = 0;         // the next event to apply before its frame
    std::size_t m_input = 0;          // the next event to apply in an input phase
    std::size_t m_checkpoint = 0;
    std::optional<std::int64_t> m_first_difference; // the first checkpoint whose hash differs
    std::unique_ptr<engine::InputSource> m_bot;
};
