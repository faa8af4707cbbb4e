// The game's budgets, measured in this process on the real game (see GameRun.hpp and docs/budgets.md):
//   PlayFrame/N   one frame of play on level template N: its CPU time and the heap allocations it makes
//                 (the goals: at most 10 us on the busiest level, no allocation in steady play)
//   Match/N       a 60-second match on level template N, from opening the session to the last frame
//                 (the goal: under 40 ms)
//   StartUp       opening the session and its first frame (the in-process part of the start-up budget;
//                 headless_run measures the whole program)
// Global operator new is replaced here by a counting one. Bullet's blocks come from the engine's Bullet
// heap, which takes them from operator new, so Bullet's allocations are counted too.

#include "CountingAllocator.hpp"
#include "GameRun.hpp"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<bench::GameRun> open_run(benchmark::State& state, int level) {
    auto run = std::make_unique<bench::GameRun>(level);
    if (!run->opened())
        state.SkipWithError("the game scene does not open");
    return run;
}

// Out of line, so that callgrind can count these frames alone: --toggle-collect='*timed_play_frame*'.
[[gnu::noinline]] void timed_play_frame(bench::GameRun& run) {
    run.frame();
}

// Only frames of play count: the frames before the start and during the countdown, and those after the
// match, are run untimed. A run that ends (frame limit, or a won match moving to another template) is
// replaced by a fresh one.
void BM_PlayFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto run = open_run(state, level);
    if (!run->opened())
        return;
    std::size_t allocations = 0;
    std::size_t frames_allocating = 0;
    for (auto _ : state) {
        while (!run->in_play() || run->over()) {
            if (run->over())
                run = open_run(state, level);
            else
                run->frame();
        }
        const std::size_t before = bench::allocations.load(std::memory_order_relaxed);
        const Clock::time_point start = Clock::now();
        timed_play_frame(*run);
        state.SetIterationTime(seconds_since(start));
        const std::size_t made = bench::allocations.load(std::memory_order_relaxed) - before;
        allocations += made;
        frames_allocating += made > 0 ? 1 : 0;
    }
    state.SetLabel(run->level_name());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocating frames"] =
        benchmark::Counter(static_cast<double>(frames_allocating), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayFrame)
    ->DenseRange(0, bench::level_count - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_Match(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bench::GameRun run(level);
        if (!run.opened()) {
            state.SkipWithError("the game scene does not open");
            return;
        }
        while (!run.session().done())
            run.frame();
        run.session().finish();
        // Closing the session is not part of the match.
        state.SetIterationTime(seconds_since(start));
        state.SetLabel(run.level_name());
    }
}
BENCHMARK(BM_Match)->DenseRange(0, bench::level_count - 1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bench::GameRun run(0);
        if (!run.opened()) {
            state.SkipWithError("the game scene does not open");
            return;
        }
        run.frame();
        state.SetIterationTime(seconds_since(start));
    }
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
