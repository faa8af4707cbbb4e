// The game's budgets, measured in this process on the real game (see GameRun.hpp and docs/budgets.md):
//   PlayFrame/N   one frame of play on level template N: its CPU time and the heap allocations it makes
//                 (the goals: at most 10 us on the busiest level, no allocation in any frame of play:
//                 `allocs/frame` is the average, `allocating frames` the share that allocate at all,
//                 `worst frame allocs` the most one frame made), the autoplay bot's share, and the rest
//                 against the bare Bullet step of the same bodies (the goal: at most 1.5 times it)
//   Match/N       a 60-second match on level template N, from opening the session to the last frame
//                 (the goal: under 40 ms)
//   ArenaFrame/H  the same on a generated arena of H helpers (8, 32, 128): how the frame grows with them
//   StartUp       opening the session and its first frame (the in-process part of the start-up budget;
//                 headless_run measures the whole program)
// Global operator new is replaced here by a counting one. Bullet's blocks come from the engine's Bullet
// heap, which takes them from operator new, so Bullet's allocations are counted too.

#include "Arena.hpp"
#include "BulletMirror.hpp"
#include "CountingAllocator.hpp"
#include "GameRun.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<bench::GameRun> open_run(benchmark::State& state, const Options& options) {
    auto run = std::make_unique<bench::GameRun>(options);
    if (!run->opened())
        state.SkipWithError("the game scene does not open");
    return run;
}

// Out of line, so that callgrind can count these frames alone: --toggle-collect='*timed_play_frame*'.
[[gnu::noinline]] void timed_play_frame(bench::GameRun& run) {
    run.frame();
}

// One step of the bare Bullet world beside the game, out of line for callgrind as well.
[[gnu::noinline]] void timed_bare_step(bench::BulletMirror& mirror, float seconds) {
    mirror.step(seconds);
}

// The physics steps the last frame ran, from what its time added to the accumulator and what is left.
int steps_of_frame(const engine::Time& time, double accumulator_before) {
    return static_cast<int>(
        std::lround((accumulator_before + time.delta - time.fixed_accumulator) / time.fixed_delta));
}

// Frames of play of the sessions `options` opens, one per iteration: the frames before the start and
// during the countdown, and those after the match, are run untimed. A run that ends (frame limit, or a
// won match moving to another template) is replaced by a fresh one. The time is the whole frame; the
// counters split it into the autoplay bot's share and the game's, and hold the game's against the bare
// Bullet step of the same bodies, stepped beside it as often as the game stepped.
void measure_play(benchmark::State& state, const Options& options) {
    auto run = open_run(state, options);
    if (!run->opened())
        return;
    std::unique_ptr<bench::BulletMirror> mirror;
    std::size_t allocations = 0;
    std::size_t frames_allocating = 0;
    std::size_t worst_frame = 0;
    double bot_seconds = 0.0;
    double frame_seconds = 0.0;
    double bare_seconds = 0.0;
    std::size_t bare_steps = 0;
    for (auto _ : state) {
        while (!run->in_play() || run->over()) {
            if (run->over()) {
                mirror.reset();
                run = open_run(state, options);
            } else {
                run->frame();
            }
        }
        if (!mirror)
            mirror = std::make_unique<bench::BulletMirror>(run->world());
        const double accumulator = run->world().time().fixed_accumulator;
        run->take_bot_seconds();
        const std::size_t before = bench::allocations.load(std::memory_order_relaxed);
        const Clock::time_point start = Clock::now();
        timed_play_frame(*run);
        const double seconds = seconds_since(start);
        const std::size_t made = bench::allocations.load(std::memory_order_relaxed) - before;
        state.SetIterationTime(seconds);
        frame_seconds += seconds;
        bot_seconds += run->take_bot_seconds();
        allocations += made;
        frames_allocating += made > 0 ? 1 : 0;
        worst_frame = std::max(worst_frame, made);

        const engine::Time& time = run->world().time();
        const int steps = steps_of_frame(time, accumulator);
        mirror->follow();
        for (int i = 0; i < steps; ++i) {
            const Clock::time_point step_start = Clock::now();
            timed_bare_step(*mirror, time.fixed_delta);
            bare_seconds += seconds_since(step_start);
            ++bare_steps;
        }
    }
    state.SetLabel(run->level_name());
    const auto per_frame = [](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["allocs/frame"] = per_frame(static_cast<double>(allocations));
    state.counters["allocating frames"] = per_frame(static_cast<double>(frames_allocating));
    state.counters["worst frame allocs"] = static_cast<double>(worst_frame);
    state.counters["bot us"] = per_frame(1e6 * bot_seconds);
    state.counters["game us"] = per_frame(1e6 * (frame_seconds - bot_seconds));
    const double bare_step_us = bare_steps ? 1e6 * bare_seconds / static_cast<double>(bare_steps) : 0.0;
    state.counters["bare step us"] = bare_step_us;
    state.counters["steps/frame"] = per_frame(static_cast<double>(bare_steps));
    if (bare_step_us > 0.0)
        state.counters["game/bare step"] =
            1e6 * (frame_seconds - bot_seconds) / static_cast<double>(state.iterations()) / bare_step_us;
}

// REBOUND_BENCH_FRAMES=N times exactly N frames of play, so that counts under callgrind repeat (see
// bench/count-instructions); otherwise the benchmark library chooses.
void frames_from_environment(benchmark::internal::Benchmark* benchmark) {
    if (const char* frames = std::getenv("REBOUND_BENCH_FRAMES"))
        if (const long n = std::atol(frames); n > 0)
            benchmark->Iterations(n);
}

void BM_PlayFrame(benchmark::State& state) {
    measure_play(state, bench::headless_options(static_cast<int>(state.range(0)), bench::match_frames));
}
BENCHMARK(BM_PlayFrame)
    ->DenseRange(0, bench::level_count - 1)
    ->Apply(frames_from_environment)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The generated arena with 8, 32 and 128 helpers: the game's cost should grow no faster than the count.
void BM_ArenaFrame(benchmark::State& state) {
    measure_play(state, bench::arena_options(static_cast<int>(state.range(0))));
    state.counters["helpers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ArenaFrame)
    ->Arg(8)
    ->Arg(32)
    ->Arg(128)
    ->Apply(frames_from_environment)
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
