#include "platform/render/CueBursts.hpp"

#include "platform/core/World.hpp"
#include "platform/services/Sound.hpp"

#include <gtest/gtest.h>

namespace {

engine::LookTable burst_looks() {
    engine::LookTable looks;
    engine::CueBurst rebound;
    rebound.seconds = 0.3f;
    looks.cue_bursts = {{"rebound", rebound}};
    return looks;
}

// Past the cue's retrigger time, so the next play of the same cue counts.
constexpr double between_plays = 0.15;

} // namespace

// A listed cue played somewhere bursts there; the same cue played without a place, a cue the table does
// not list and whatever played before the first look do not; a burst is gone once its time is over.
TEST(CueBursts, AReboundPlayedSomewhereBurstsThereAndGoes) {
    const engine::LookTable looks = burst_looks();
    engine::World world;
    engine::Sound& sound = world.system<engine::Sound>();
    engine::CueBursts bursts;
    sound.play_at("rebound", {9, 0, 9});
    bursts.watch(world, looks);
    EXPECT_TRUE(bursts.playing().empty()) << "played before the first look";

    world.tick(between_plays);
    sound.play("rebound");
    sound.play_at("goal", {1, 0, 1});
    bursts.watch(world, looks);
    EXPECT_TRUE(bursts.playing().empty());

    world.tick(between_plays);
    sound.play_at("rebound", {2, 0.5f, -3});
    bursts.watch(world, looks);
    ASSERT_EQ(bursts.playing().size(), 1u);
    EXPECT_EQ(bursts.playing()[0].at, glm::vec3(2, 0.5f, -3));
    EXPECT_DOUBLE_EQ(bursts.playing()[0].started, world.time().time);

    world.tick(0.2);
    bursts.watch(world, looks);
    EXPECT_EQ(bursts.playing().size(), 1u) << "0.2 s into a burst of 0.3 s";
    world.tick(0.2);
    bursts.watch(world, looks);
    EXPECT_TRUE(bursts.playing().empty());
}

// More rebounds than bursts at once: the newest are kept, each sparking its own way.
TEST(CueBursts, ABusyMomentKeepsTheNewestBursts) {
    engine::LookTable looks = burst_looks();
    looks.cue_bursts.at("rebound").seconds = 100.0f;
    engine::World world;
    engine::Sound& sound = world.system<engine::Sound>();
    engine::CueBursts bursts;
    bursts.watch(world, looks);
    const int plays = static_cast<int>(engine::CueBursts::most) + 3;
    for (int i = 0; i < plays; ++i) {
        world.tick(between_plays);
        sound.play_at("rebound", {static_cast<float>(i), 0, 0});
        bursts.watch(world, looks);
    }
    const auto playing = bursts.playing();
    ASSERT_EQ(playing.size(), engine::CueBursts::most);
    EXPECT_EQ(playing.front().at.x, 3.0f);
    EXPECT_EQ(playing.back().at.x, static_cast<float>(plays - 1));
    EXPECT_NE(playing.front().seed, playing.back().seed);
}
