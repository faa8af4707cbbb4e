// rebound in a web page: the page (web/shell.js) gives the command line, the canvas is the window, and
// the browser's animation frames drive the game. main() reads the command line and returns; the game is
// then set up in stages, one to an animation frame, so that the page stays responsive and the loading
// bar keeps moving while the scenes, the WebGL context and the presenter are made. The session and its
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
int next_stage = 0;

// One stage of the start; false when the start ends here, with `status` for the page.
bool run_stage(int stage, int& status) {
    switch (stage) {
    case 0:
        session = Session::open(parsed.options);
        status = session ? 0 : 2;
        return session != nullptr;
    case 1: {
        std::string error;
        runner = BrowserRunner::open(parsed.options, error);
        if (!runner) {
            std::fprintf(stderr, "rebound: %s\n", error.c_str());
            status = 1;
        }
        return runner != nullptr;
    }
    default:
        status = runner->run(*session);
        return false;
    }
}

// The page's onExit hears of a start that failed, as it would of main() returning the status.
EM_BOOL start_stage(double, void*) {
    int status = 0;
    if (run_stage(next_stage++, status))
        return EM_TRUE; // the next stage at the next animation frame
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
