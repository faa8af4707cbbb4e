/*
 * Plays many matches at once and sums their counts per template. run_playtest checks the
 * templates, makes one job for each template, seed and part, and lets worker threads take the
 * jobs; for each job a worker starts this same program again as a child. The child plays its match
 * through run_playtest_match and prints its counts as JSON on stdout, which play() reads back over
 * a pipe. The workers share the rows and the failure counts under one lock, and the results are
 * printed only after all the workers have been joined.
 */
#include "app/PlaytestCommand.hpp"

#include "app/DataFolder.hpp"
#include "app/PlaytestProbe.hpp"
#include "app/Registration.hpp"
#include "app/Session.hpp"
#include "platform/core/Excerpt.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/Assets.hpp"
#include "platform/data/JsonText.hpp"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Handed to posix_spawn, so each child runs with this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A match that has not ended after this much play is given up (60 s of clock and any overtime).
constexpr std::int64_t most_match_frames = 10 * 60 * 60;
// An idle player's match is watched for this much play, or until the opponent scores with a shot of its own.
constexpr double idle_watch_seconds = 60.0;

// One match to play. Two jobs with the same level add into the same row, whatever their seed and
// part.
struct Job {
    std::size_t level; // index into the templates
    std::uint64_t seed;
    int part;
};

// The cores this process may run on.
unsigned usable_cores() {
    // The affinity mask counts only the cores this process was given, which can be fewer than the
    // machine has. The fallback may report 0 when it cannot tell, so at least 1 is returned.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The level manager's templates in the game scene: its levels, then its tutorial steps.
std::vector<std::string> listed_templates(const fs::path& data) {
    // The reasons for a failed read or parse are dropped: either gives an empty list, and
    // run_playtest then says there is nothing to play unless files were named too.
    std::string why;
    const auto text = engine::read_text_file(data / "scenes" / "game.json", why);
    engine::DataErrors errors;
    const auto scene = text ? engine::parse_json(*text, "scenes/game.json", errors) : std::nullopt;
    std::vector<std::string> found;
    if (!scene || !scene->contains("objects"))
        return found;
    for (const auto& object : (*scene)["objects"]) {
        const auto components = object.find("components");
        if (components == object.end() || !components->contains("LevelManager"))
            continue;
        // A list the component lacks reads as an empty array, and entries that are not strings are
        // passed over.
        for (const char* list : {"levels", "level_Tutorial"})
            for (const auto& entry : (*components)["LevelManager"].value(list, nlohmann::json::array()))
                if (entry.is_string())
                    found.push_back(entry.get<std::string>());
    }
    return found;
}

// Plays one match in a child process of this program; its counts, or nullopt when it failed.
std::optional<MatchCounts> play(const fs::path& data, const std::string& level, const Job& job, bool idle) {
    // The first argument is only the name the child sees; the program started is /proc/self/exe.
    std::vector<std::string> args{"rebound",      "--data", data.string(), "--playtest-match",
                                  "--test-level", level,    "--seed",      std::to_string(job.seed)};
    if (idle)
        args.push_back("--playtest-idle");
    // Part 1 adds no argument; only part 2 sets the preference.
    if (job.part == 2)
        args.insert(args.end(), {"--pref", "partLvl=2"});
    // argv points into the strings of args, so nothing may be added to args from here on: a
    // reallocation would leave these pointers dangling.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    // Close-on-exec matters because other workers spawn children at the same moment. A sibling
    // that inherited this write end would hold the pipe open, and the read below would not end
    // until that sibling exited too. The dup2 onto descriptor 1 clears the flag for the child's
    // own stdout.
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading, or read would never report the
    // end of the output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // The output is drained before waitpid: a child that filled the pipe would block on its write
    // while the parent waited for it to exit.
    for (ssize_t got; spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    // The spawn result is tested first because child is still -1 after a failed spawn, and
    // waitpid(-1) would reap another worker's child. A child ended by a signal or with a status
    // other than 0 is a failed match, whatever it printed.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    engine::DataErrors errors;
    const auto counts = engine::parse_json(text, "playtest", errors);
    if (!counts || !counts->is_object())
        return std::nullopt;
    return MatchCounts::from_json(*counts);
}

// The templates the command line names, each resolved as validate resolves it and checked; empty after
// printing the faults of any.
std::vector<std::string> templates_of(const Options& options, const fs::path& data, bool& faulty) {
    // Named files come first, then the listed ones. Duplicates stay: a template given twice is
    // played twice and gets two rows.
    std::vector<std::string> levels;
    for (const std::string& given : options.playtest_files)
        levels.push_back(resolve_data_path(given, data).string());
    if (options.playtest_all)
        for (const std::string& listed : listed_templates(data))
            levels.push_back((data / listed).string());
    // Built on the program's registries, so register_all_components has to have run before.
    engine::Assets assets(data, engine::component_registry(), engine::method_registry());
    engine::DataErrors errors;
    assets.load_project(errors);
    std::vector<std::string> playable;
    for (const std::string& level : levels) {
        engine::DataErrors found;
        // A template that does not load is left out while the others still play. Once one template
        // has faults, faulty stays true, so the command ends with 1 even if every match is played.
        if (assets.load_file(level, found))
            playable.push_back(level);
        for (const engine::DataError& error : found)
            if (!error.is_warning())
                std::fprintf(stderr, "%s\n", error.to_string().c_str());
        faulty = faulty || engine::has_faults(found);
    }
    return playable;
}

// With data at /a/data, /a/data/scenes/x.json shows as scenes/x.json. /a/other.json would come out
// as ../other.json, so it keeps its full path.
std::string shown_name(const std::string& level, const fs::path& data) {
    const fs::path relative = fs::path(level).lexically_relative(data);
    return !relative.empty() && *relative.begin() != ".." ? relative.generic_string() : level;
}

// rows[i] holds the sum for levels[i]. Wins and goals are joined into one text first, such as 3-2
// for player and opponent, so that each pair lines up as a single column.
void print_table(const std::vector<std::string>& levels, const std::vector<MatchCounts>& rows,
                 const fs::path& data) {
    std::printf("%-26s %7s %9s %9s %8s %6s %6s %5s %7s %5s %9s %7s\n", "template", "matches", "wins P-O",
                "goals P-O", "length", "ties", "stale", "off", "portals", "bombs", "fireballs", "helpers");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const MatchCounts& c = rows[i];
        const std::string wins = std::to_string(c.player_wins) + "-" + std::to_string(c.enemy_wins);
        const std::string goals = std::to_string(c.player_goals) + "-" + std::to_string(c.enemy_goals);
        std::printf("%-26s %7d %9s %9s %6.1f s %6d %6d %5d %7d %5d %9d %7d\n",
                    engine::excerpt(shown_name(levels[i], data), 26).c_str(), c.matches, wins.c_str(),
                    goals.c_str(), c.mean_seconds(), c.ties_past_zero, c.stalemates, c.balls_off, c.portals,
                    c.bombs, c.fireballs, c.helpers);
    }
}

// With an idle player: how often, how soon on average and at the latest the opponent scored with a shot of
// its own, and how many goals were the player's own throw turned back.
void print_idle_table(const std::vector<std::string>& levels, const std::vector<MatchCounts>& rows,
                      const fs::path& data) {
    // The mean covers only the matches in which the opponent scored. With openings at 12 s and 20
    // s in three matches, the row shows 2 scored, a mean of 16.0 s and 20.0 s as the latest.
    std::printf("%-26s %7s %11s %11s %9s %12s\n", "template", "matches", "opp scored", "first goal", "latest",
                "turned back");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const MatchCounts& c = rows[i];
        std::printf("%-26s %7d %11d %9.1f s %7.1f s %12d\n",
                    engine::excerpt(shown_name(levels[i], data), 26).c_str(), c.matches, c.enemy_openings,
                    c.mean_enemy_opening(), c.slowest_enemy_opening, c.turned_back);
    }
}

// One match with the player's side idle, watched until the opponent scores or a minute of play has gone.
int watch_idle_match(Session& session) {
    MatchTally tally;
    engine::World& world = session.world();
    // The limit is on seconds of play, so frames of a goal sequence do not use it up. A throw
    // turned back into the player's goal leaves enemy_openings at 0, and the watch goes on.
    while (!tally.counts().enemy_openings && tally.counts().seconds_played < idle_watch_seconds &&
           !tally.over() && !session.done()) {
        world.tick(engine::World::headless_frame_seconds);
        tally.see(glance_at(world), engine::World::headless_frame_seconds);
        // Nothing is printed on this path; the status of 1 makes the parent count the match as
        // failed.
        if (!session.after_frame())
            return 1;
    }
    MatchCounts counts = tally.counts();
    // The tally sets matches only when the match has its result. A watch that stops earlier has to
    // count as one match too, or the row's total would fall short.
    counts.matches = 1;
    std::printf("%s\n", counts.to_json().dump().c_str());
    return 0;
}

} // namespace

// Forces the options a playtest match depends on, whatever the caller set, then ticks the world,
// tallies the frame and lets the session finish it, in that order. The frame limit is 10 * 60 * 60
// = 36000.
int run_playtest_match(const Options& given) {
    Options options = given;
    options.headless = true;
    options.autoplay = true;
    options.scene = "game";
    options.frames = most_match_frames;
    options.autoplay_idle = options.playtest_idle;
    const auto session = Session::open(options);
    if (!session)
        return 2;
    if (options.playtest_idle)
        return watch_idle_match(*session);
    MatchTally tally;
    engine::World& world = session->world();
    while (!tally.over() && !session->done()) {
        world.tick(engine::World::headless_frame_seconds);
        tally.see(glance_at(world), engine::World::headless_frame_seconds);
        if (!session->after_frame())
            return 1;
    }
    std::printf("%s\n", tally.counts().to_json().dump().c_str());
    // A match that reaches the frame limit without a result still prints its counts, but the 1
    // returned here makes play() discard them.
    return tally.over() ? 0 : 1;
}

int run_playtest(const Options& options) {
    register_all_components();
    const auto data = find_data_folder(options.data);
    if (!data)
        return 2;
    bool faulty = false;
    // The folder is made absolute here and again for shown_name, which compares paths by their
    // text: an absolute path against a relative one would give no relative name.
    const std::vector<std::string> levels = templates_of(options, fs::absolute(*data), faulty);
    if (levels.empty()) {
        std::fprintf(stderr, "rebound playtest: no template to play (name files, or --all)\n");
        // 1 when the templates given had faults, 2 when there was none to try.
        return faulty ? 1 : 2;
    }
    // Two templates with three seeds and both parts make 2 * 3 * 2 = 12 jobs. With a first seed of
    // 1 the seeds are 1, 2 and 3.
    std::vector<Job> jobs;
    for (std::size_t level = 0; level < levels.size(); ++level)
        for (int n = 0; n < options.playtest_seeds; ++n)
            for (int part = 1; part <= (options.playtest_both_parts ? 2 : 1); ++part)
                jobs.push_back({level, static_cast<std::uint64_t>(options.playtest_first_seed) + n, part});

    std::vector<MatchCounts> rows(levels.size());
    std::vector<int> failed(levels.size(), 0);
    std::mutex lock;
    std::atomic<std::size_t> next{0};
    // No more threads than jobs; with no jobs no thread starts, and the rows stay at zero.
    const unsigned workers = std::min<std::size_t>(
        options.playtest_jobs > 0 ? static_cast<unsigned>(options.playtest_jobs) : usable_cores(),
        jobs.size());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            // The atomic increment gives each index to one worker only, and a worker that finishes
            // early simply takes the next, so a long match holds up no other job.
            for (std::size_t i; (i = next++) < jobs.size();) {
                const Job& job = jobs[i];
                // Played before the lock is taken, so matches run side by side and only the adding
                // up is done one at a time.
                const auto counts = play(fs::absolute(*data), levels[job.level], job, options.playtest_idle);
                const std::lock_guard<std::mutex> guard(lock);
                if (counts)
                    rows[job.level] += *counts;
                else
                    ++failed[job.level];
            }
        });
    // After the joins no worker touches rows or failed, so the code below reads them without the
    // lock.
    for (std::thread& worker : pool)
        worker.join();

    if (options.playtest_json) {
        nlohmann::json out = nlohmann::json::array();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // The means are added for the reader; MatchCounts::from_json does not read them back.
            nlohmann::json row = rows[i].to_json();
            row["template"] = shown_name(levels[i], fs::absolute(*data));
            row["meanSeconds"] = rows[i].mean_seconds();
            row["meanEnemyOpening"] = rows[i].mean_enemy_opening();
            row["failed"] = failed[i];
            out.push_back(row);
        }
        std::printf("%s\n", out.dump(1).c_str());
    } else if (options.playtest_idle) {
        print_idle_table(levels, rows, fs::absolute(*data));
    } else {
        print_table(levels, rows, fs::absolute(*data));
    }
    // Failures go to stderr, which leaves stdout holding only the table or the JSON.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (failed[i])
            std::fprintf(stderr, "rebound playtest: %s: %d matches did not finish or could not be played\n",
                         levels[i].c_str(), failed[i]);
    const bool all_played = std::all_of(failed.begin(), failed.end(), [](int n) { return n == 0; });
    return faulty || !all_played ? 1 : 0;
}
