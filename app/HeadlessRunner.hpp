#pragma once
// Runs frames of exactly 1/60 s, as fast as the machine allows, until the session is done. When the
// autoplay bot plays, the match is printed on stdout as it goes, as nobody watches a screen.
//
// Nothing is pressed that the input script or the bot does not press: a run with neither waits on its
// first screen (the title, the start panel) as a window nobody touches does.

#include "app/Runner.hpp"

class HeadlessRunner final : public Runner {
public:
    int run(Session& session) override;
};
