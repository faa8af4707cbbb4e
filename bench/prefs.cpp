// The store's cost to the frame: nothing in steady play, one durable commit on a frame of sets (a match
// reset writes the five progress keys).

#include "platform/storage/Prefs.hpp"

#include "platform/core/World.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A store file in a directory of its own, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rebound-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_dir = pattern;
    }
    ~ScratchStore() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string path() const { return (m_dir / "save.db").string(); }

private:
    std::filesystem::path m_dir;
};

void BM_SteadyFrameWithStore(benchmark::State& state) {
    ScratchStore scratch;
    engine::World world;
    world.log().set_echo(false);
    world.add_system<engine::Prefs>(scratch.path()).set_int("lvlNum", 1);
    world.tick();
    for (auto _ : state)
        world.tick();
}
BENCHMARK(BM_SteadyFrameWithStore);

void BM_FrameOfProgressSets(benchmark::State& state) {
    ScratchStore scratch;
    engine::World world;
    world.log().set_echo(false);
    engine::Prefs& prefs = world.add_system<engine::Prefs>(scratch.path());
    int level = 0;
    for (auto _ : state) {
        ++level;
        for (const char* key : {"random", "lvlCount", "lvlNum", "partLvl", "tutNum"})
            prefs.set_int(key, level);
        world.tick();
    }
}
BENCHMARK(BM_FrameOfProgressSets)->Unit(benchmark::kMicrosecond);

} // namespace
