/*
 * Plays a recorded replay and tells through the exit status whether it ran exactly. run_replay
 * reads the file, derives the session's options from the replay, then shows it in a window or runs
 * it headless. Both ways print the verdict line and return 0 only for an exact run.
 */
#include "app/ReplayCommand.hpp"

#include "app/HeadlessRunner.hpp"
#include "app/ReplayViewer.hpp"
#include "app/Session.hpp"
#include "platform/core/Excerpt.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// A replay of a long match is well under a megabyte; past this a file is refused unread.
constexpr std::uintmax_t max_replay_bytes = 64u << 20;

std::optional<std::string> read_text(const std::string& path) {
    std::error_code error;
    // A missing file is caught here too, since file_size then sets the error.
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > max_replay_bytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof())
        return std::nullopt;
    return text.str();
}

// Watches the replay in `window` with its controls; prints the check's line when it closes.
int watch_in(engine::Window& window, const Options& options, engine::Replay replay,
             std::optional<std::int64_t> stop_at) {
    const auto run = ReplayRun::open(options, std::move(replay));
    if (!run)
        return 2;
    WatchOptions watch;
    watch.stop_at = stop_at;
    // The option has to hold a number by now: stod throws on other text.
    watch.speed = std::stod(options.replay_speed);
    watch.screenshot = options.screenshot;
    const WatchOutcome outcome = watch_replay(window, *run, watch);
    std::printf("%s\n", outcome.verdict.c_str());
    std::fflush(stdout);
    if (outcome.failed)
        return 1;
    return outcome.exact ? 0 : 1;
}

} // namespace

std::optional<engine::Replay> read_replay_file(const std::string& path, std::string& error) {
    const auto text = read_text(path);
    if (!text) {
        error = "cannot read the file (or it holds more than " + std::to_string(max_replay_bytes) + " bytes)";
        return std::nullopt;
    }
    return engine::Replay::parse(*text, REBOUND_VERSION, error);
}

int run_replay(const Options& given) {
    std::string error;
    auto replay = read_replay_file(given.replay_file, error);
    if (!replay) {
        std::fprintf(stderr, "rebound replay %s: %s\n",
                     engine::excerpt(given.replay_file, engine::name_bytes).c_str(), error.c_str());
        return 2;
    }

    // Taken from the command line's own options, and used only when watching in a window.
    const std::optional<std::int64_t> stop_at = given.frames;
    const Options options = ReplayRun::options_for(given, *replay);

    if (!options.headless) {
        engine::WindowOptions window_options;
        window_options.size = options.size;
        window_options.fullscreen = options.fullscreen;
        std::string why;
        // The replay is moved only once a window has opened, so after a failure it is still whole
        // for the headless run below.
        if (auto window = engine::Window::open(window_options, why))
            return watch_in(*window, options, std::move(*replay), stop_at);
        std::fprintf(stderr, "rebound: %s; playing the replay headless\n", why.c_str());
    }
    const auto session = Session::open(options);
    if (!session)
        return 2;
    // The last use of replay, which is moved away here; its options were derived from it above.
    session->play(std::make_unique<ReplayPlayer>(std::move(*replay), session->project(), stdout));
    HeadlessRunner runner;
    const int status = runner.run(*session);
    bool exact = false;
    // The verdict call also sets exact, so it has to come before the return. It is printed even
    // when the run failed, but then the runner's status is the one returned.
    std::printf("%s\n", session->player()->verdict(session->world(), exact).c_str());
    std::fflush(stdout);
    if (status != 0)
        return status;
    return exact ? 0 : 1;
}
