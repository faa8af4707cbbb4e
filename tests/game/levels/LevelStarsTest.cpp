// The stars and bests of a won level: what each win earns, what the store keeps across a reload of its
// file, and that reset progress clears them while the settings stay.

#include "game/levels/LevelStars.hpp"

#include "game/settings/PlayerSettings.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <memory>

using level_stars::LevelPlay;

namespace {

// Each call builds a separate world whose Prefs is tied to the file at `path`, so two calls with
// one path act as two runs of the game. The Prefs has to be added with its path before anything
// asks the world for that system.
std::unique_ptr<engine::World> world_on(const std::string& path) {
    auto world = std::make_unique<engine::World>();
    world->log().set_echo(false);
    world->add_system<engine::Prefs>(path);
    return world;
}

} // namespace

TEST(LevelStars, EachRuleEarnsItsStar) {
    struct Case {
        const char* name;
        LevelPlay play;
        int stars;
    };
    // The three numbers of a play are the seconds of part 1, the seconds of part 2 and the goals
    // conceded in part 2. A win gives one star, conceding nothing in part 2 another, and a total
    // under 60 s the third: 30.0 + 29.9 = 59.9 earns it, 30.0 + 30.0 does not. The play with -1
    // would sum to 4 s, so a negative part time has to rule out the fast star before the sum is
    // compared.
    const Case cases[] = {
        {"won, conceded in part 2, slow", {40.0f, 30.0f, 1}, 1},
        {"won without conceding in part 2", {40.0f, 30.0f, 0}, 2},
        {"won fast, conceded in part 2", {20.0f, 30.0f, 2}, 2},
        {"won fast without conceding", {20.0f, 30.0f, 0}, 3},
        {"just under the fast time", {30.0f, 29.9f, 0}, 3},
        {"exactly the fast time is not under it", {30.0f, 30.0f, 0}, 2},
        {"part 1's time unknown earns no fast star", {-1.0f, 5.0f, 0}, 2},
        {"goals in part 1 do not count against part 2", {50.0f, 20.0f, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(level_stars::earned(c.play), c.stars);
    }
}

TEST(LevelStars, BestsKeepTheMostStarsAndTheFastestWinAndMarkOnlyABeatenRecord) {
    engine::World world;
    world.log().set_echo(false);
    auto& prefs = world.system<engine::Prefs>();

    const auto first = level_stars::record_win(prefs, 4, {40.0f, 30.0f, 0}); // 2 stars, 70.0 s
    EXPECT_EQ(first.stars, 2);
    EXPECT_EQ(first.tenths, 700);
    EXPECT_FALSE(first.new_best) << "a first win has no record to beat";

    const auto slower = level_stars::record_win(prefs, 4, {50.0f, 30.0f, 1}); // 1 star, 80 s
    EXPECT_FALSE(slower.new_best);
    EXPECT_EQ(slower.best.stars, 2);
    EXPECT_EQ(slower.best.tenths, 700);

    // Stars and time are kept apart: 65 s replaces the 70 s record while this win's single star
    // leaves the stored two alone. The better time by itself is enough to set new_best.
    const auto faster = level_stars::record_win(prefs, 4, {30.0f, 35.0f, 1}); // 1 star, 65 s
    EXPECT_TRUE(faster.new_best);
    EXPECT_EQ(faster.best.stars, 2) << "a faster win with fewer stars keeps the stars";
    EXPECT_EQ(faster.best.tenths, 650);

    const auto better = level_stars::record_win(prefs, 4, {20.0f, 20.0f, 0});
    EXPECT_TRUE(better.new_best);
    EXPECT_EQ(better.best.stars, 3);
    EXPECT_EQ(better.best.tenths, 400);

    const auto other = level_stars::read_best(prefs, 5);
    EXPECT_EQ(other.stars, 0) << "each level number keeps its own";
    EXPECT_EQ(other.tenths, 0);
}

TEST(LevelStars, AStoreWithoutTheKeysOrWithDamagedOnesReadsAsSoundValues) {
    engine::World world;
    world.log().set_echo(false);
    auto& prefs = world.system<engine::Prefs>();
    EXPECT_EQ(level_stars::read_best(prefs, 1).stars, 0);
    EXPECT_EQ(level_stars::read_best(prefs, 1).tenths, 0);
    // Out-of-range values are pulled back on reading: 9 stars become the maximum of 3, and a time
    // of -30 becomes 0, the same as no record.
    prefs.set_int(level_stars::stars_key(2), 9);
    prefs.set_int(level_stars::time_key(2), -30);
    EXPECT_EQ(level_stars::read_best(prefs, 2).stars, 3);
    EXPECT_EQ(level_stars::read_best(prefs, 2).tenths, 0);
}

TEST(LevelStars, TheKeysLastThroughAReloadAndAResetClearsThemButNotTheSettings) {
    // Declared before the worlds so that it is destroyed after the last of them, which still uses
    // the file at the end of the test.
    test::TempDir dir;
    const std::string path = dir.file("progress.db");
    {
        auto world = world_on(path);
        auto& prefs = world->system<engine::Prefs>();
        level_stars::record_win(prefs, 1, {20.0f, 20.0f, 0});
        level_stars::record_win(prefs, 12, {50.0f, 30.0f, 2});
        prefs.set_int(player_settings::music_key, 0);
    }
    {
        // The first world is gone by now, so what is read here can only have come through the
        // file.
        auto world = world_on(path);
        auto& prefs = world->system<engine::Prefs>();
        EXPECT_EQ(level_stars::read_best(prefs, 1).stars, 3);
        EXPECT_EQ(level_stars::read_best(prefs, 1).tenths, 400);
        EXPECT_EQ(level_stars::read_best(prefs, 12).stars, 1);
        player_settings::reset_progress(*world);
    }
    // A third world shows that the reset itself reached the file, not just the values held by the
    // world that ran it.
    auto world = world_on(path);
    auto& prefs = world->system<engine::Prefs>();
    for (int level : {1, 12}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(level_stars::read_best(prefs, level).stars, 0);
        EXPECT_EQ(level_stars::read_best(prefs, level).tenths, 0);
    }
    EXPECT_FALSE(player_settings::is_on(*world, player_settings::music_key));
    EXPECT_EQ(prefs.get_int("lvlNum"), 1);
}

TEST(LevelStars, TimesReadAsMinutesSecondsAndTenths) {
    // 655 tenths are 65.5 s, one minute and 5.5 s: seconds are padded to two digits, minutes are
    // not.
    EXPECT_EQ(level_stars::format_tenths(413), "0:41.3");
    EXPECT_EQ(level_stars::format_tenths(655), "1:05.5");
    EXPECT_EQ(level_stars::format_tenths(5), "0:00.5");
}
