// The audio callback's work: one device buffer (1024 stereo frames at 48 kHz, 21.3 ms of sound) mixed
// from the game's own cues, panned, and the match theme with its tense layer (the busiest music), with a
// cue asked for every few buffers as in play. Each run first plays 30 s of the theme, so the buffers
// timed sit inside it, with its notes ringing. The budget:
// no heap allocation in the callback or in a play request, ever (counter "allocs/buffer"), and a buffer
// in a small share of its own duration (the time is per buffer).
//   AudioMix/N             N cues asked for in each buffer
//   SynthesiseGameSounds   rendering every cue and the music's instruments at start-up (windowed runs only)

#include "bench/CountingAllocator.hpp"
#include "game/looks/GameMusic.hpp"
#include "game/looks/GameSounds.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Mixer.hpp"
#include "platform/services/Sound.hpp"

#include <array>
#include <benchmark/benchmark.h>

namespace {

constexpr int rate = 48000;
constexpr int frames = 1024;
constexpr const char* cues[] = {"throw", "catch", "rebound", "block", "helper", "goalFor", "bomb", "button"};

void BM_AudioMix(benchmark::State& state) {
    engine::World world(1);
    engine::Sound& sound = world.system<engine::Sound>();
    define_game_sounds(sound);
    sound.play_music(match_theme);
    sound.set_music_layer(tense_layer, true);
    engine::Mixer& mixer = sound.start_output(rate);
    std::array<float, frames * 2> buffer{};
    for (int warm = 0; warm < 30 * rate / frames; ++warm)
        mixer.render(buffer.data(), frames, 2);
    const auto per_buffer = static_cast<std::size_t>(state.range(0));
    std::size_t next = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocations.load(std::memory_order_relaxed);
        for (std::size_t i = 0; i < per_buffer; ++i) {
            sound.play(cues[next % std::size(cues)], static_cast<float>(next % 5) * 0.4f - 0.8f);
            ++next;
            sound.clear_recent();
        }
        mixer.render(buffer.data(), frames, 2);
        benchmark::DoNotOptimize(buffer.data());
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        // Cues of one name come at most every 0.1 s of game time: move it on as a frame would.
        world.tick(1.0 / 60.0);
    }
    state.counters["allocs/buffer"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AudioMix)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Start-up of a windowed run's sound: every cue and the music rendered at the device's rate.
void BM_SynthesiseGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world(1);
        engine::Sound& sound = world.system<engine::Sound>();
        define_game_sounds(sound);
        benchmark::DoNotOptimize(&sound.start_output(rate));
    }
}
BENCHMARK(BM_SynthesiseGameSounds)->Unit(benchmark::kMillisecond);

} // namespace
