/*
 * Plays patterns through the haptics system of a fresh world and checks where they go. In both
 * cases the pattern joins the system's own list of recent ones. It then reaches the attached
 * device, or, with none attached, becomes a log line such as "haptic: success". Log echo is off,
 * so the tests read the lines back instead.
 */
#include "platform/services/Haptics.hpp"

#include "platform/core/World.hpp"

#include <gtest/gtest.h>

using engine::HapticPattern;
using engine::Haptics;
using engine::World;

TEST(Haptics, WithoutADeviceEachPatternIsRecordedAndLogged) {
    World world;
    world.log().set_echo(false);
    Haptics& haptics = world.system<Haptics>();
    haptics.play(HapticPattern::Success);
    haptics.play(HapticPattern::LightImpact);
    haptics.play(HapticPattern::Success);

    EXPECT_EQ(world.log().take_recent(),
              (std::vector<std::string>{"haptic: success", "haptic: lightImpact", "haptic: success"}));
    EXPECT_EQ(haptics.take_recent(),
              (std::vector{HapticPattern::Success, HapticPattern::LightImpact, HapticPattern::Success}));
    EXPECT_TRUE(haptics.recent().empty()); // a take starts the next dump's list afresh
}

TEST(Haptics, AnAttachedDevicePlaysInsteadOfTheLog) {
    World world;
    world.log().set_echo(false);
    Haptics& haptics = world.system<Haptics>();
    std::vector<HapticPattern> felt;
    haptics.set_device([&felt](HapticPattern pattern) { felt.push_back(pattern); });
    haptics.play(HapticPattern::LightImpact);

    EXPECT_EQ(felt, std::vector{HapticPattern::LightImpact});
    EXPECT_EQ(haptics.recent(), std::vector{HapticPattern::LightImpact});
    EXPECT_TRUE(world.log().recent().empty());

    // Detaching brings the log back as the outlet. The log was empty up to here, so its one line
    // must come from the next play.
    haptics.set_device(nullptr);
    haptics.play(HapticPattern::Success);
    EXPECT_EQ(world.log().recent(), std::vector<std::string>{"haptic: success"});
}
