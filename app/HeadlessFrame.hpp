#pragma once
// One frame of a run without a window: the world's tick of exactly 1/60 s (or what a replay being
// played says the frame lasted), the match report when one is kept, then the session's dumps and
// trimming. The headless runner, the run that stands in for a window and the benchmarks all step the
// game through it, so what a benchmark measures is the frame the program runs.

#include "app/MatchReport.hpp"

#include <cstdio>
#include <optional>

class Session;

class HeadlessFrame {
public:
    // `report`: where the match is printed as it goes, line by line; nullptr for no report.
    HeadlessFrame(Session& session, std::FILE* report);

    // One frame. False when the session could not write what it was asked to (a dump).
    bool step();

private:
    Session& m_session;
    std::optional<MatchReport> m_report;
};
