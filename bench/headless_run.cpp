// The budgets of the program as a whole, measured on runs of the rebound binary (see GameRun.hpp for the
// run and docs/budgets.md for the goals):
//   StartUpToFirstFrame   `rebound --headless --scene game --frames 1`: from exec to exit after the first
//                         frame (start-up, one frame, and closing down)
//   Match/N               a 60-second match on level template N, the whole process
//   ArenaMatch/H          the same on the generated arena of H helpers
// Each reports, from the child's resource usage, its peak resident memory (the goal: under 16 MB), its CPU
// time and its page faults (each costs a few microseconds, and on some machines many more).

#include "Arena.hpp"
#include "GameRun.hpp"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ChildUsage {
    bool exited_cleanly = false;
    double peak_kib = 0.0;
    double cpu_seconds = 0.0;
    double page_faults = 0.0;
};

double seconds_of(const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
}

// Runs the program with `arguments`, its output thrown away, and waits for it.
ChildUsage run_program(const std::vector<std::string>& arguments) {
    std::vector<std::string> strings{REBOUND_BINARY};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildUsage usage;
    int status = 0;
    rusage resources{};
    if (child < 0 || wait4(child, &status, 0, &resources) != child)
        return usage;
    usage.exited_cleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    usage.peak_kib = static_cast<double>(resources.ru_maxrss);
    usage.cpu_seconds = seconds_of(resources.ru_utime) + seconds_of(resources.ru_stime);
    usage.page_faults = static_cast<double>(resources.ru_minflt + resources.ru_majflt);
    return usage;
}

void measure_runs(benchmark::State& state, const std::vector<std::string>& arguments) {
    double peak_kib = 0.0;
    double cpu_seconds = 0.0;
    double page_faults = 0.0;
    for (auto _ : state) {
        const ChildUsage usage = run_program(arguments);
        if (!usage.exited_cleanly) {
            state.SkipWithError("the program did not finish cleanly");
            return;
        }
        peak_kib = std::max(peak_kib, usage.peak_kib);
        cpu_seconds += usage.cpu_seconds;
        page_faults += usage.page_faults;
    }
    state.counters["peak MiB"] = peak_kib / 1024.0;
    state.counters["cpu ms"] = benchmark::Counter(1e3 * cpu_seconds, benchmark::Counter::kAvgIterations);
    state.counters["page faults"] = benchmark::Counter(page_faults, benchmark::Counter::kAvgIterations);
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    measure_runs(state, bench::headless_arguments(0, 1));
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Match(benchmark::State& state) {
    measure_runs(state, bench::headless_arguments(static_cast<int>(state.range(0)), bench::match_frames));
}
BENCHMARK(BM_Match)->DenseRange(0, bench::level_count - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A match on the generated arena of H helpers (see Arena.hpp), played through --test-level.
void BM_ArenaMatch(benchmark::State& state) {
    std::vector<std::string> arguments = bench::headless_arguments(0, bench::match_frames);
    arguments.push_back("--test-level");
    arguments.push_back(bench::arena_options(static_cast<int>(state.range(0))).test_level);
    measure_runs(state, arguments);
}
BENCHMARK(BM_ArenaMatch)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
