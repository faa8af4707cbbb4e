// rebound: plays a scene in a window or headless, and checks data files. See --help, and
// docs/data-and-command-line.md.

#include "app/CommandLine.hpp"
#include "app/ComponentsCommand.hpp"
#include "app/DataFolder.hpp"
#include "app/LevelsCommand.hpp"
#include "app/NewLevelCommand.hpp"
#include "app/PlaytestCommand.hpp"
#include "app/ReplayCommand.hpp"
#include "app/Runner.hpp"
#include "app/Session.hpp"
#include "app/ValidateCommand.hpp"
#include "app/view/ViewCommand.hpp"
#include "studio/build/DefinesCommand.hpp"

#include <iostream>

namespace {

int run_game(const Options& given) {
    // The window first: whether one opened decides where the progress is kept.
    const std::unique_ptr<Runner> runner = make_runner(given);
    Options options = given;
    // True for a windowed run with neither autoplay nor scripted input. Just such a run falls back
    // on the player's own store and replay folder, so automated and headless runs leave both paths
    // as given.
    const bool players_own = runner->windowed() && !options.autoplay && options.input.empty();
    // A path given in the options wins: with save set and replays empty, only replays is filled
    // in.
    if (options.save.empty() && players_own)
        options.save = player_store_path();
    if (options.replays.empty() && players_own)
        options.replays = player_replays_folder();
    // Opened from the completed copy, not from the given options, which lack the default paths.
    // Being declared after the runner, the session is destroyed first, while the runner still
    // exists.
    const auto session = Session::open(options);
    if (!session)
        return 2;
    return runner->run(*session);
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = parse_command_line(argc, argv);
    // Tests whether a status is present, not its value, so a status of 0 ends the program here
    // too.
    if (parsed.exit_status)
        return *parsed.exit_status;
    if (parsed.options.command == Options::Command::Validate)
        return run_validate(parsed.options);
    if (parsed.options.command == Options::Command::View)
        return run_view(parsed.options);
    if (parsed.options.command == Options::Command::Levels)
        return run_levels(parsed.options);
    if (parsed.options.command == Options::Command::Playtest)
        return run_playtest(parsed.options);
    // This looks at an option of its own rather than the command, so its place matters: the four
    // commands above win over it, while it wins over those below and over playing the game.
    if (parsed.options.playtest_match)
        return run_playtest_match(parsed.options);
    if (parsed.options.command == Options::Command::NewLevel)
        return run_new_level(parsed.options);
    if (parsed.options.command == Options::Command::Replay)
        return run_replay(parsed.options);
    if (parsed.options.command == Options::Command::Components)
        return run_components(parsed.options);
    if (parsed.options.command == Options::Command::Defines)
        return Morvane::Scripts::run_defines_command(parsed.options.defines_platform,
                                                     parsed.options.defines_current,
                                                     parsed.options.defines_enable, std::cout, std::cerr);
    // Reached when no test above matched, so a command without a branch here plays the game.
    return run_game(parsed.options);
}
