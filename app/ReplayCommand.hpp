#pragma once
// rebound replay FILE [--headless] [--dump D]: plays a replay --record wrote, in a window or headless,
// shows its match report on stdout, and ends with one line: "exact: ..." (exit 0) when the final state and
// the report equal the recorded run's, else what differs first (exit 1). A replay that cannot be played
// (another format or program version, a cut or damaged file) is refused in one line (exit 2).

#include "app/Options.hpp"
#include "platform/data/Replay.hpp"

#include <optional>
#include <string>

int run_replay(const Options& options);
// The replay in the file at `path`; nullopt with one line in `error` when it cannot be read or played.
std::optional<engine::Replay> read_replay_file(const std::string& path, std::string& error);
