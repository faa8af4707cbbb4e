#pragma once
// The run for a window that could not be opened: headless frames of 1/60 s, as many as --frames asks or
// a headless run's default, the autoplay bot playing (unless a script does), with the match printed on
// stdout as it goes.

#include "app/MatchReport.hpp"
#include "app/Runner.hpp"

class FallbackRunner final : public Runner {
public:
    int run(Session& session) override;
};
