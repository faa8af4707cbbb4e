#include "app/ReplayCommand.hpp"

#include "app/Runner.hpp"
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

} // namespace

int run_replay(const Options& given) {
    const std::string name =
        "rebound replay " + engine::excerpt(given.replay_file, engine::name_bytes) + ": ";
    const auto text = read_text(given.replay_file);
    if (!text) {
        std::fprintf(stderr, "%scannot read the file (or it holds more than %ju bytes)\n", name.c_str(),
                     max_replay_bytes);
        return 2;
    }
    std::string error;
    auto replay = engine::Replay::parse(*text, REBOUND_VERSION, error);
    if (!replay) {
        std::fprintf(stderr, "%s%s\n", name.c_str(), error.c_str());
        return 2;
    }

    // The run the recording began with, on a store of its own in memory: a replay never moves progress.
    Options options = given;
    options.scene = replay->scene;
    options.seed = replay->seed;
    options.size = replay->size;
    options.safe_area = replay->safe_area;
    options.prefs.assign(replay->store.begin(), replay->store.end());
    options.save.clear();
    options.frames = replay->frames;
    const std::unique_ptr<Runner> runner = make_runner(options);
    const auto session = Session::open(options);
    if (!session)
        return 2;
    session->play(std::make_unique<ReplayPlayer>(std::move(*replay), session->project(), stdout));
    const int status = runner->run(*session);
    bool exact = false;
    std::printf("%s\n", session->player()->verdict(session->world(), exact).c_str());
    std::fflush(stdout);
    if (status != 0)
        return status;
    return exact ? 0 : 1;
}
