// rebound in a web page: the page (web/shell.js) gives the command line, the canvas is the window, and
// the browser's animation frames drive the game. main() reads the command line and returns; the game is
// then set up in stages, one to an animation frame, so that the page stays responsive while the scenes,
// the WebGL context and the presenter (itself in many short pieces) are made. The session and its
// runner live on while the page does, so they are kept here, outside main's stack.

#include "app/BrowserRunner.hpp"
#include "app/CommandLine.hpp"
#include "app/Session.hpp"

#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

ParsedCommandLine parsed;
std::unique_ptr<Session> session;
std::unique_ptr<BrowserRunner> runner;
enum class Stage { Session, Context, Presenter, Run };
Stage next_stage = Stage::Session;

// One stage of the start, or a piece of one; false when the start ends here, with `status` for the page.
bool run_stage(int& status) {
    std::string error;
    switch (next_stage) {
    case Stage::Session:
        session = Session::open(parsed.options);
        status = session ? 0 : 2;
        next_stage = Stage::Context;
        return session != nullptr;
    case Stage::Context:
        runner = BrowserRunner::open(parsed.options, error);
        next_stage = Stage::Presenter;
        break;
    case Stage::Presenter:
        if (!runner->prepare(*session, error))
            runner.reset();
        else if (runner->ready())
            next_stage = Stage::Run;
        break;
    case Stage::Run:
        status = runner->run(*session);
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
