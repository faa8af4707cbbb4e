// rebound in a web page: the page (web/shell.js) gives the command line, the canvas is the window, and
// the browser's animation frames drive the game. main() reads the command line and returns; the game is
// then set up in stages, one to an animation frame, so that the page stays responsive while the scenes,
// the WebGL context and the presenter (itself in many short pieces) are made. The session and its
// runner live on while the page does, so they are kept here, outside main's stack.
//
// A page opened from a replay's link is given `replay FILE` (the replay the page took from its link):
// it watches that replay. One that cannot be played is refused in one line and a notice, and the game
// plays instead.

#include "app/BrowserRunner.hpp"
#include "app/CommandLine.hpp"
#include "app/ReplayCommand.hpp"
#include "app/ReplayRun.hpp"
#include "app/Session.hpp"

#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

ParsedCommandLine parsed;
std::unique_ptr<Session> session;
std::unique_ptr<ReplayRun> shared_replay; // the link's replay, watched instead of a session
std::unique_ptr<BrowserRunner> runner;
enum class Stage { Session, Context, Presenter, Run };
Stage next_stage = Stage::Session;

EM_JS(void, tell_page_replay_refused, (const char* why), {
    if (Module.onReplayRefused)
        Module.onReplayRefused(UTF8ToString(why));
});

// The link's replay, ready to watch; false (said, and the game's options set) when it cannot play.
bool open_shared_replay() {
    std::string error;
    if (auto replay = read_replay_file(parsed.options.replay_file, error)) {
        Options given = parsed.options;
        given.analytics = false;
        const Options options = ReplayRun::options_for(given, *replay);
        shared_replay = ReplayRun::open(options, std::move(*replay));
        if (shared_replay)
            return true;
        error = "its scene cannot be played here (the console says why)";
    }
    std::fprintf(stderr, "rebound: the replay link: %s; playing the game instead\n", error.c_str());
    tell_page_replay_refused(error.c_str());
    parsed.options.command = Options::Command::Run;
    return false;
}

// One stage of the start, or a piece of one; false when the start ends here, with `status` for the page.
// A link's replay has no game session: its watching makes its own presenter when it begins.
bool run_stage(int& status) {
    std::string error;
    switch (next_stage) {
    case Stage::Session:
        next_stage = Stage::Context;
        if (parsed.options.command == Options::Command::Replay && open_shared_replay())
            return true;
        session = Session::open(parsed.options);
        status = session ? 0 : 2;
        return session != nullptr;
    case Stage::Context:
        runner = BrowserRunner::open(parsed.options, error);
        next_stage = shared_replay ? Stage::Run : Stage::Presenter;
        break;
    case Stage::Presenter:
        if (!runner->prepare(*session, error))
            runner.reset();
        else if (runner->ready())
            next_stage = Stage::Run;
        break;
    case Stage::Run:
        status = shared_replay ? runner->watch(*shared_replay) : runner->run(*session);
        return false;
    }
    if (!runner) {
        std::fprintf(stderr, "rebound: %s\n", error.c_str());
        status = 1;
    }
    return runner != nullptr;
}

// The page's onExit hears of a start that failed, as it would of main() returning the status.
EM_BOOL start_stage(double, void*) {
    int status = 0;
    if (run_stage(status))
        return EM_TRUE; // the next stage, or piece, at the next animation frame
    if (status != 0)
        emscripten_force_exit(status);
    return EM_FALSE;
}

} // namespace

int main(int argc, char** argv) {
    parsed = parse_command_line(argc, argv);
    if (parsed.exit_status)
        return *parsed.exit_status;
    emscripten_request_animation_frame_loop(start_stage, nullptr);
    return 0;
}
