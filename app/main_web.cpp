// rebound in a web page: the page (web/shell.js) gives the command line, the canvas is the window, and
// the browser's animation frames drive the game. main() sets the game up and returns; the session and
// its runner live on while the page does, so they are kept here, outside main's stack.

#include "app/BrowserRunner.hpp"
#include "app/CommandLine.hpp"
#include "app/Session.hpp"

#include <cstdio>

namespace {

std::unique_ptr<Session> session;
std::unique_ptr<BrowserRunner> runner;

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = parse_command_line(argc, argv);
    if (parsed.exit_status)
        return *parsed.exit_status;
    session = Session::open(parsed.options);
    if (!session)
        return 2;
    std::string error;
    runner = BrowserRunner::open(parsed.options, error);
    if (!runner) {
        std::fprintf(stderr, "rebound: %s\n", error.c_str());
        return 1;
    }
    return runner->run(*session);
}
