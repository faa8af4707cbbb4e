#pragma once
// Runs frames of exactly 1/60 s, as fast as the machine allows, until the session is done. When the
// autoplay bot plays, the match is printed on stdout as it goes, as nobody watches a screen.
//
// A run that neither an input script nor the bot drives stands for an idle player: the first time a
// screen offers its primary button (what Space or Enter press in a window: PLAY, TAP TO PLAY...), that
// player presses it, once, and touches nothing after. So `--scene game` alone plays a match that nobody
// plays, rather than waiting on the start panel for the whole run.

#include "app/Runner.hpp"

class HeadlessRunner final : public Runner {
public:
    int run(Session& session) override;
};
