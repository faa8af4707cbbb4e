// What loading data costs at start-up and at every match: parsing and checking the game scene with all
// its templates from disk, instantiating one level template, and one full state dump of the game scene.
// Run from the repository (or its build folder): the assets folder is looked up from there.

#include "GameData.hpp"
#include "platform/data/Assets.hpp"
#include "platform/data/StateDump.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void BM_ParseGameSceneWithTemplates(benchmark::State& state) {
    for (auto _ : state) {
        engine::Assets assets(bench::find_assets(), bench::registries().components,
                              bench::registries().methods);
        engine::DataErrors errors;
        assets.load_project(errors);
        auto scene = assets.load_scene("game", errors);
        if (!scene || !errors.empty()) {
            state.SkipWithError("the game scene does not load");
            return;
        }
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_ParseGameSceneWithTemplates)->Unit(benchmark::kMillisecond);

void BM_InstantiateLevelTemplate(benchmark::State& state) {
    engine::Assets assets(bench::find_assets(), bench::registries().components, bench::registries().methods);
    engine::DataErrors errors;
    assets.load_project(errors);
    const auto level = assets.load_template("levels/level_01.json", errors);
    if (!level) {
        state.SkipWithError("levels/level_01.json does not load");
        return;
    }
    engine::World world;
    world.log().set_echo(false);
    for (auto _ : state) {
        engine::GameObject& copy = world.instantiate(*level);
        world.destroy(copy);
        world.tick(); // frees it
    }
}
BENCHMARK(BM_InstantiateLevelTemplate)->Unit(benchmark::kMicrosecond);

void BM_DumpGameScene(benchmark::State& state) {
    engine::Assets assets(bench::find_assets(), bench::registries().components, bench::registries().methods);
    engine::DataErrors errors;
    assets.load_project(errors);
    engine::World world;
    world.log().set_echo(false);
    assets.attach(world);
    if (!world.load_scene("game")) {
        state.SkipWithError("the game scene does not load");
        return;
    }
    world.tick();
    const engine::StateDump dump(assets.project());
    for (auto _ : state)
        benchmark::DoNotOptimize(dump.take(world).dump());
}
BENCHMARK(BM_DumpGameScene)->Unit(benchmark::kMicrosecond);

} // namespace
