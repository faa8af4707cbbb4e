#pragma once
// Runners drive a session's frames: headless in fixed 1/60 s frames, or (when the presentation is built
// in) at real time in a window. A web page has its own (BrowserRunner, made by main_web.cpp). Each runs until
// the session says it is done and returns the exit status.

#include "app/Options.hpp"

#include <memory>

class Session;

class Runner {
public:
    virtual ~Runner() = default;
    // 0 when the run ended normally, 1 on a failure at run time.
    virtual int run(Session& session) = 0;
    // True for a run in a window a player sits at: its progress is the player's own.
    virtual bool windowed() const { return false; }
};

// The runner the options ask for; where a window is asked for but cannot be had, one that says so in one
// line on stderr and runs headless.
std::unique_ptr<Runner> make_runner(const Options& options);
