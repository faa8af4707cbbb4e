// A frame of play on a busy level: the game scene on a template with helpers of both sides, bombs, the
// opponent and the ball in play, headless. The player's finger stays off, so the hold timer throws the
// ball when it is held too long and the opponent plays it back. Budget: 10 us a frame, no allocation in
// steady play. Run from the repository (or its build folder): the assets folder is looked up from there.

#include "CountingAllocator.hpp"
#include "GameData.hpp"
#include "game/match/GameManager.hpp"
#include "platform/data/Assets.hpp"
#include "platform/storage/Prefs.hpp"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

// Templates by their index in the level list: roaming helpers with bombs, and circling helpers.
void BM_FrameOfPlay(benchmark::State& state) {
    bench::Registries& registries = bench::registries();
    engine::Assets assets(bench::find_assets(), registries.components, registries.methods);
    engine::DataErrors errors;
    assets.load_project(errors);
    engine::World world(3);
    world.log().set_echo(false);
    assets.attach(world);
    auto& store = world.system<engine::Prefs>();
    store.set_int("tutNum", 5);
    store.set_int("lvlCount", static_cast<int>(state.range(0)));
    if (!world.load_scene("game")) {
        state.SkipWithError("the game scene does not load");
        return;
    }
    world.tick();
    GameManager* match = GameManager::instance.get();
    if (!match) {
        state.SkipWithError("the game scene has no match controller");
        return;
    }
    match->StartGame();
    for (int i = 0; i < 300; ++i) // the countdown, then a few seconds of play
        world.tick();
    const std::size_t before = bench::allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        world.tick();
    const std::size_t made = bench::allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    state.counters["playing"] = match->stopGame ? 0 : 1;
}
// Fewer frames than a match lasts, so every measured frame is one of play.
BENCHMARK(BM_FrameOfPlay)->Arg(10)->Arg(6)->Iterations(2400)->Unit(benchmark::kMicrosecond);

} // namespace
