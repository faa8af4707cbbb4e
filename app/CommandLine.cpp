/*
 * Turns the arguments of main() into an Options, or into an exit status when the program should
 * end at once. describe() binds the options to fields of Options, or to plain texts where the
 * conversion must be stricter than the library's, and a subcommand's callback records which
 * command was chosen. parse_command_line() then lets CLI11 parse, and only afterwards converts the
 * texts: preferences, size, safe area and numbers, in that order. The parsers here hand back an
 * error message, or nothing on success, and the first message ends the work. It goes to stderr as
 * one line, with status 2.
 */
#include "app/CommandLine.hpp"

#include "platform/core/Excerpt.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// The exit status of a refused command line, whether CLI11 or a parser below refused it. Help and
// version requests take the status app.exit() returns instead.
constexpr int bad_arguments = 2;
// Frame counts past this (about 19 days of play at 60 frames a second) are refused as typing slips.
constexpr std::int64_t max_frames = 100'000'000;

// Options CLI11 takes as text, so that a sign, an overflow or junk is refused here rather than clamped.
struct NumberTexts {
    // An empty text counts as not given here and in the two fields below: parse_numbers() then
    // leaves the matching field of Options at its default.
    std::string seed;
    std::string frames;
    std::string dump_every;
    // One entry a number: CLI11 has already split "1,60,120" at its commas when parse_numbers()
    // reads this.
    std::vector<std::string> dump_at;
};

// A whole number in decimal digits, with a '-' only for a signed type; false on anything else,
// including a value `T` cannot hold.
template <class T> bool parse_whole(std::string_view text, T& out) {
    // from_chars skips no spaces, takes no '+', and reports a value too large for `T` as an error.
    // It stops without an error at the first character that is no digit, so "12x" yields 12 with
    // `end` at the 'x'; comparing `end` with the end of the text is what refuses it. `out` has
    // been written by then, so a caller may use it only when the result is true.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The 32-bit form, for preferences, sizes and margins. A '-' is accepted here, so callers that
// need a lower bound check it themselves.
bool parse_int(std::string_view text, int& out) {
    return parse_whole(text, out);
}

// A frame count or number in `min`..max_frames into `out`; an error message otherwise.
std::optional<std::string> parse_frames(const char* option, const std::string& text, std::int64_t min,
                                        std::int64_t& out) {
    // Parsed into a local first, so that `out` keeps its value on any refusal. The type is signed,
    // so "-5" parses and is then refused by the `min` test, with the same message as junk or as
    // 100000001, one past the limit.
    std::int64_t value = 0;
    if (!parse_whole(text, value) || value < min || value > max_frames)
        return std::string(option) + " takes a whole number from " + std::to_string(min) + " to " +
               std::to_string(max_frames) + ", got " + engine::quote(text);
    out = value;
    return std::nullopt;
}

// Runs after app.parse() has filled the texts. It stops at the first fault, and fields converted
// before it stay set in `o`, so the caller must go by the returned message and not by the fields.
std::optional<std::string> parse_numbers(const NumberTexts& texts, Options& o) {
    if (!texts.seed.empty()) {
        std::uint64_t seed = 0;
        // The unsigned type makes from_chars refuse "-1" instead of wrapping it to a huge seed,
        // and 18446744073709551616, one past the range, is refused as an overflow.
        if (!parse_whole(texts.seed, seed))
            return "--seed takes a whole number from 0 to 18446744073709551615, got " +
                   engine::quote(texts.seed);
        o.seed = seed;
    }
    std::int64_t value = 0;
    if (!texts.frames.empty()) {
        // The lower bound is 0 here, since a run of no frames is a valid request (it dumps the
        // loaded scene), while both dump options start at 1.
        if (auto error = parse_frames("--frames", texts.frames, 0, value))
            return error;
        o.frames = value;
    }
    if (!texts.dump_every.empty()) {
        if (auto error = parse_frames("--dump-every", texts.dump_every, 1, value))
            return error;
        o.dump_every = value;
    }
    // The frames are kept in the order typed, duplicates included: "60,1,60" gives 60, 1, 60. A
    // bad entry ends the loop with the earlier ones already added.
    for (const std::string& frame : texts.dump_at) {
        if (auto error = parse_frames("--dump-at", frame, 1, value))
            return error;
        o.dump_at.push_back(value);
    }
    return std::nullopt;
}

// "KEY=INT" into a pair; an error message otherwise.
std::optional<std::string> parse_pref(const std::string& text, std::pair<std::string, int>& out) {
    // The key ends at the first '=', so "A=B=3" has the key "A" and the value "B=3", which is
    // refused as no integer. A key therefore cannot hold a '='.
    const std::size_t equals = text.find('=');
    // An empty key ("=3") and an empty value ("KEY=") are both refused, the latter by parse_int().
    // A failed parse may still have written out.second, so `out` counts only on success.
    if (equals == std::string::npos || equals == 0 ||
        !parse_int(std::string_view(text).substr(equals + 1), out.second))
        return "--pref takes KEY=INT (a 32-bit integer), got " + engine::quote(text);
    out.first = text.substr(0, equals);
    return std::nullopt;
}

// The size a run has without --size, as --size takes it.
std::string default_size() {
    // Built from the engine's constant, so that the help texts of --size follow it when it
    // changes.
    const glm::ivec2 size = engine::reference_screen;
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// "1280x720" splits at index 4 into 1280 and 720. Only a lower-case 'x' separates, and a second
// one, as in "1x2x3", leaves "2x3" for the height, which is refused. `out` is written only once
// both sides have passed.
std::optional<std::string> parse_size(const std::string& text, glm::ivec2& out) {
    const std::size_t x = text.find('x');
    glm::ivec2 size;
    // The order of the tests matters: `size` starts without values, and its sides are compared
    // only after both parses have succeeded.
    if (x == std::string::npos || !parse_int(std::string_view(text).substr(0, x), size.x) ||
        !parse_int(std::string_view(text).substr(x + 1), size.y) || size.x < 1 || size.y < 1 ||
        size.x > 16384 || size.y > 16384)
        return "--size takes WIDTHxHEIGHT in pixels (1 to 16384 each), got " + engine::quote(text);
    out = size;
    return std::nullopt;
}

// "TOP,RIGHT,BOTTOM,LEFT" whole pixels from 0 into the margins; an error message otherwise.
std::optional<std::string> parse_safe_area(const std::string& text, glm::ivec4& out) {
    // Filled in the order typed, so x is the top, y the right, z the bottom and w the left. It
    // reaches `out` only when all four are good.
    glm::ivec4 margins;
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers must end at a comma, while the fourth runs to the end of the
        // text. So "1,2,3" fails for want of a third comma, and "1,2,3,4,5" fails because its last
        // piece is "4,5".
        const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos ||
            !parse_int(std::string_view(text).substr(from, comma - from), margins[i]) || margins[i] < 0 ||
            margins[i] > 16384)
            return "--safe-area takes TOP,RIGHT,BOTTOM,LEFT in pixels (0 to 16384 each), got " +
                   engine::quote(text);
        // `from` never passes the end of the text: after "1,2,3," it equals the length, where
        // substr() still gives an empty piece, which parse_int() refuses.
        from = comma + 1;
    }
    out = margins;
    return std::nullopt;
}

// CLI11 keeps references to everything bound here and writes to it during app.parse(), so all the
// arguments must outlive that call. Subcommands bind the same fields as the plain run where the
// meaning is shared, such as --data, so later code reads one field whichever side of the
// subcommand the option stood on.
void describe(CLI::App& app, Options& o, std::vector<std::string>& prefs, std::string& size,
              std::string& safe_area, NumberTexts& numbers) {
    app.description("Rebound Duel: a 3D arena ball game. Runs a scene in a window or headless, and checks "
                    "data files.");
    app.add_option("--scene", o.scene,
                   "Scene to play: a name (assets/scenes/NAME.json) or a file path. Default: the game's "
                   "first scene.");
    app.add_option("--data", o.data,
                   "The assets folder. Default: ./assets, else the assets folder above the program.");
    app.add_option("--save", o.save,
                   "The file of the saved progress and settings (SQLite). Default: the player's own "
                   "(progress.db in the user data folder) in a window, a store in memory headless.");
    // Collected as raw texts, one a use of the option; parse_pref() splits and checks them after
    // the parse.
    app.add_option("--pref", prefs,
                   "KEY=INT: write this value to the store before the scene loads. Repeatable.")
        ->type_name("KEY=INT");
    app.add_option("--seed", numbers.seed,
                   "Seed of the random numbers. Default: from the clock (the dump shows it).")
        ->type_name("N");
    app.add_flag("--headless", o.headless, "Run without a window, in frames of exactly 1/60 s.");
    app.add_option("--frames", numbers.frames,
                   "Stop after this many frames (0: dump the loaded scene and stop). "
                   "Default: 600 headless.")
        ->type_name("N");
    app.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT. Default: " + default_size() + ".")
        ->type_name("WxH");
    app.add_option("--safe-area", safe_area,
                   "Margins of the screen the UI keeps clear (a notch, a status bar, rounded corners), "
                   "TOP,RIGHT,BOTTOM,LEFT in pixels. Default: what the platform reports, else none.")
        ->type_name("T,R,B,L");
    app.add_option("--input", o.input,
                   "Input script: JSON lines such as {\"frame\": 12, \"click\": \"StartButton\"} (see "
                   "docs/data-and-command-line.md).");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in bot play the player's side.");
    app.add_flag("--check-arena", o.check_arena,
                 "Debug check for long runs: after every physics step, log a line when the ball leaves the "
                 "arena, and when it is back.");
    app.add_flag("--first-time-cards", o.first_time_cards,
                 "Show the first-time cards in a headless run too (a window always shows them): the first "
                 "time a level brings something new, its start panel tells it, once per store.");
    app.add_option("--test-level", o.test_level,
                   "Level template to play instead of what the saved progress names, under regular match "
                   "rules (a tutorial template of the level manager's list under the tutorial's rules), on "
                   "a store of its own in memory: the saved progress is neither read nor changed. The file "
                   "may lie outside the assets folder.");
    // The pointer is kept for needs() below: --dump-every or --dump-at without --dump is then a
    // parse error.
    auto* dump = app.add_option("--dump", o.dump,
                                "Write state dumps to this file as JSON lines: one after the last frame, "
                                "plus those asked by --dump-every and --dump-at.");
    app.add_option("--dump-every", numbers.dump_every, "Also dump after every K-th frame.")
        ->type_name("K")
        ->needs(dump);
    app.add_option("--dump-at", numbers.dump_at, "Also dump after these frames, e.g. 1,60,120.")
        ->delimiter(',')
        ->type_name("F1,F2,...")
        ->needs(dump);
    app.add_option("--log", o.log, "Also append the log to this file.");
    app.add_flag("--verbose", o.verbose, "Show the log on stderr (normally only warnings and errors show).");
    app.add_flag("--fullscreen", o.fullscreen, "Start full screen (F11 switches).");
    // The flag works by an exception: app.parse() throws CallForVersion, which
    // parse_command_line() catches.
    app.set_version_flag("--version", std::string("rebound ") + REBOUND_VERSION);
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame (windowed runs).");
    app.add_option("--record", o.record,
                   "Write the run's replay to this file when it ends: the seed, the scene, the store at the "
                   "start and every input by frame, closed by a hash of the final state (rebound replay "
                   "FILE plays it).");
    app.add_option("--replays", o.replays,
                   "Keep the replays of the last 10 matches in this folder, one file a match, each watched "
                   "from its countdown to its result. Default: the user data folder's replays/ in a window "
                   "a player plays (no --input, no --autoplay), else none.")
        ->type_name("DIR");

    auto* replay = app.add_subcommand(
        "replay", "Play a replay again from its start, in a window or --headless, and check it: print "
                  "\"exact\" when the final state and the match report equal the recorded run's, else the "
                  "first frame found to differ, and exit 1.");
    replay->add_option("file", o.replay_file, "The replay (a file --record wrote).")->required();
    replay->add_option("--data", o.data, "The assets folder, as before the subcommand.");
    replay->add_flag("--headless", o.headless, "Play without a window, as fast as the machine allows.");
    // The subcommand has a --dump option of its own, and the two options after it need this one,
    // not the main command's, though both write to o.dump.
    auto* replay_dump =
        replay->add_option("--dump", o.dump, "Write state dumps to this file, as a run does.");
    replay->add_option("--dump-every", numbers.dump_every, "Also dump after every K-th frame.")
        ->type_name("K")
        ->needs(replay_dump);
    replay->add_option("--dump-at", numbers.dump_at, "Also dump after these frames, e.g. 1,60,120.")
        ->delimiter(',')
        ->type_name("F1,F2,...")
        ->needs(replay_dump);
    replay->add_option("--screenshot", o.screenshot, "Save a PNG of the last frame (in a window).");
    replay->add_option("--frames", numbers.frames, "In a window: stop once this frame is shown.")
        ->type_name("N");
    // The check compares texts, not values, so "2" passes and "2.0" is refused.
    replay->add_option("--speed", o.replay_speed, "In a window: the speed watching starts at.")
        ->check(CLI::IsMember({"0.5", "1", "2", "4"}));
    replay->add_option("--log", o.log, "Also append the log to this file.");
    replay->add_flag("--verbose", o.verbose, "Show the log on stderr.");
    // Runs during app.parse() when the subcommand was named. Without a subcommand no such callback
    // runs, and o.command keeps its default.
    replay->callback([&o] { o.command = Options::Command::Replay; });

    auto* validate = app.add_subcommand(
        "validate", "Check data files: print every fault as FILE: /json/pointer: message and exit 1, and "
                    "every warning (advice: the file still plays) as FILE: /json/pointer: warning: message; "
                    "with no fault, print \"N files ok\" and exit 0.");
    validate->add_option("paths", o.validate_paths,
                         "Files or folders to check: a folder holding a project.json is checked as an "
                         "assets folder of its own (its project, scenes and templates); other paths against "
                         "the assets folder they lie in, else --data. Default: the whole assets folder.");
    validate->add_option("--data", o.data, "The assets folder, as before the subcommand.");
    validate->add_flag("--strict", o.strict, "Exit 1 on warnings too, as on faults.");
    validate->callback([&o] { o.command = Options::Command::Validate; });

    auto* defines = app.add_subcommand(
        "defines", "Print a platform's build define list: its current list without the service symbols, "
                   "followed by the symbols of the services switched on, each ending in ';'.");
    defines->add_option("--platform", o.defines_platform, "ios or android.")->required();
    defines->add_option("--current", o.defines_current, "The platform's current list, e.g. \"A;B\".");
    // With the delimiter, one argument may name several services: "FLAG_FA,FLAG_GA" becomes two
    // entries.
    defines
        ->add_option("--enable", o.defines_enable,
                     "Services to switch on: FLAG_FA, FLAG_GA, FLAG_AF, FLAG_FlURRY, FLAG_TENJIN, "
                     "FLAG_IRONSOURCE.")
        ->delimiter(',')
        ->type_name("FLAG,...");
    defines->callback([&o] { o.command = Options::Command::Defines; });

    auto* view = app.add_subcommand(
        "view", "Show a level template or scene from above in a window: pitch, walls, blocks, goals, portals "
                "and their links, helpers and their paths, obstacles, bombs, characters and ball, with names "
                "on hover. Redraws when the file changes. Faults and warnings are listed, and the objects "
                "they name outlined on the plan (a file whose JSON cannot be read shows its faults alone). "
                "The M key draws the meshes over the colliders.");
    view->add_option("file", o.view_file, "The template or scene file.")->required();
    view->add_option("--data", o.data,
                     "The assets folder its templates come from. Default: the folder above "
                     "the file holding a project.json, else as for a run.");
    // Goes to the same text as the main command's --size, so parse_size() applies the same limits
    // to both.
    view->add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT. Default: " + default_size() + ".")
        ->type_name("WxH");
    view->add_option("--frames", o.frames, "Close after this many frames (30 a second).")->type_name("N");
    view->add_option("--screenshot", o.screenshot, "Save a PNG of the last frame.");
    view->add_flag("--meshes", o.view_meshes, "Start with the meshes drawn (M toggles them).");
    view->callback([&o] { o.command = Options::Command::View; });

    auto* levels = app.add_subcommand(
        "levels", "List the level manager's templates in play order with their goals to win, helpers, bombs, "
                  "portals and moving obstacles, and the template files no list names.");
    levels->add_option("--data", o.data, "The assets folder, as before the subcommand.");
    levels->callback([&o] { o.command = Options::Command::Levels; });

    auto* new_level = app.add_subcommand(
        "new-level",
        "Write levels/NAME.json in the assets folder: a level on the shared rigs (arena, characters, "
        "ball) with one block, or a copy of --from, that validates strict and plays at once.");
    new_level->add_option("name", o.new_level_name, "The level's name: letters, digits, '_' and '-'.")
        ->required();
    new_level->add_option("--from", o.new_level_from, "A template to copy (levels/level_07.json).");
    new_level->add_flag("--list", o.new_level_list,
                        "Also add it to the end of the level manager's levels in scenes/game.json.");
    new_level->add_option("--data", o.data, "The assets folder, as before the subcommand.");
    new_level->callback([&o] { o.command = Options::Command::NewLevel; });

    auto* playtest = app.add_subcommand(
        "playtest",
        "Play autoplay matches of each template in parallel and print a row per template: matches, "
        "wins and goals of each side, mean match length, ties past 0:00, stalemates, balls off the "
        "pitch, and how often portals, bombs, fireballs and helpers came into play.");
    playtest->add_option("files", o.playtest_files,
                         "Templates to play (resolved as validate resolves them).");
    playtest->add_flag("--all", o.playtest_all,
                       "Every template the level manager lists, levels and tutorial.");
    // A number out of range is a parse error, so it ends with the same status 2 as the refusals of
    // the parsers above.
    playtest
        ->add_option("--seeds", o.playtest_seeds,
                     "Matches per template, on seeds 1 to N (from --first-seed on). Default: 8.")
        ->check(CLI::Range(1, 10000));
    // With both limits reached, the last seed is 1000000000 + 10000 - 1 = 1000009999, which still
    // fits a 32-bit int. Keep that in mind when raising either limit.
    playtest
        ->add_option("--first-seed", o.playtest_first_seed,
                     "The first seed played, so that fresh seeds check figures chosen on others. Default: 1.")
        ->check(CLI::Range(1, 1000000000));
    playtest->add_flag("--both-parts", o.playtest_both_parts, "Play each seed as part 1 and as part 2.");
    playtest->add_flag("--json", o.playtest_json, "Print the rows as JSON.");
    playtest->add_flag(
        "--idle", o.playtest_idle,
        "The player's side only starts the match and never plays: each row says in how many "
        "matches the opponent scored within 60 s of play, how soon on average and at the latest.");
    playtest->add_option("--jobs", o.playtest_jobs, "Matches at once. Default: one per core this may run on.")
        ->check(CLI::Range(1, 1024));
    playtest->add_option("--data", o.data, "The assets folder, as before the subcommand.");
    playtest->callback([&o] { o.command = Options::Command::Playtest; });
    // The empty group name hides both flags from --help. They belong to the main command, not to
    // the subcommand, so a child started with them alone is parsed as a plain run and does not
    // become a playtest itself.
    app.add_flag("--playtest-match", o.playtest_match)->group(""); // a playtest's own child runs
    app.add_flag("--playtest-idle", o.playtest_idle)->group("");   // ... with the player's side idle

    auto* components = app.add_subcommand(
        "components",
        "List the components data files may name; with --markdown, the whole reference: "
        "every field with its type, default, who sets it and its meaning (docs/components.md).");
    components->add_flag("--markdown", o.components_markdown, "Print the reference as Markdown.");
    components->callback([&o] { o.command = Options::Command::Components; });
    // No subcommand means a plain run. At most one is allowed, so no callback can overwrite the
    // command another has set.
    app.require_subcommand(0, 1);
}

} // namespace

// exit_status is set on a help or version request and on every refusal, and is otherwise left
// alone. The caller must look at it before the options, which may be only partly filled when it is
// set.
ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    CLI::App app("", "rebound");
    std::vector<std::string> prefs;
    std::string size;
    std::string safe_area;
    NumberTexts numbers;
    // Must come before app.parse(), which knows only the options declared by then. The texts are
    // locals of this function and so live until they have been converted below.
    describe(app, parsed.options, prefs, size, safe_area, numbers);
    try {
        // Help and version requests leave by exceptions too. Their types derive from ParseError,
        // so they have to be caught before it; otherwise --help would be reported as an error with
        // status 2. app.exit() prints the text asked for and returns the status.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        parsed.exit_status = app.exit(e);
        return parsed;
    } catch (const CLI::CallForAllHelp& e) {
        parsed.exit_status = app.exit(e);
        return parsed;
    } catch (const CLI::CallForVersion& e) {
        parsed.exit_status = app.exit(e);
        return parsed;
    } catch (const CLI::ParseError& e) {
        // The message of the exception can quote what was typed, so it passes through
        // engine::excerpt() before it is printed.
        std::fprintf(stderr, "rebound: %s (see rebound --help)\n",
                     engine::excerpt(e.what(), engine::name_bytes).c_str());
        // Replaces CLI11's own codes, which differ from one kind of error to the next, with the
        // one status used for bad arguments.
        parsed.exit_status = bad_arguments;
        return parsed;
    }

    // The pairs keep the order of the command line, and a key given twice stays in the list twice.
    for (const std::string& text : prefs) {
        std::pair<std::string, int> pref;
        if (const auto error = parse_pref(text, pref)) {
            std::fprintf(stderr, "rebound: %s\n", error->c_str());
            parsed.exit_status = bad_arguments;
            return parsed;
        }
        parsed.options.prefs.push_back(pref);
    }
    // Without --size, options.size keeps the value it was built with.
    if (!size.empty())
        if (const auto error = parse_size(size, parsed.options.size)) {
            std::fprintf(stderr, "rebound: %s\n", error->c_str());
            parsed.exit_status = bad_arguments;
            return parsed;
        }
    if (!safe_area.empty()) {
        // A local, so that options.safe_area is assigned only when the option was given and is
        // valid. Otherwise it stays as it was, and the default named in the help applies.
        glm::ivec4 margins;
        if (const auto error = parse_safe_area(safe_area, margins)) {
            std::fprintf(stderr, "rebound: %s\n", error->c_str());
            parsed.exit_status = bad_arguments;
            return parsed;
        }
        parsed.options.safe_area = margins;
    }
    // The last step, so a fault here needs no early return: the status is set and the function
    // ends. Since the texts are checked in a fixed order, a bad --size is reported before a bad
    // --seed, whatever their order on the command line.
    if (const auto error = parse_numbers(numbers, parsed.options)) {
        std::fprintf(stderr, "rebound: %s\n", error->c_str());
        parsed.exit_status = bad_arguments;
    }
    return parsed;
}
