// Which templates a won level was played on: list order tells it until random mode, kept keys after; a
// kept key naming no template and reset progress both bring list order back.

#include "game/levels/LevelHistory.hpp"

#include "game/settings/PlayerSettings.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"

#include <gtest/gtest.h>

using level_history::played_on;
using level_history::template_key;

TEST(LevelHistory, ListOrderGivesEachLevelTwoTemplatesInTurn) {
    engine::World world;
    const auto& prefs = world.system<engine::Prefs>();
    struct Case {
        int level;
        int part1;
        int part2;
    };
    // Fifteen templates: level 8 ends the list's first pass on 14 and plays part 2 on 0.
    for (const Case c : {Case{1, 0, 1}, Case{2, 2, 3}, Case{7, 12, 13}, Case{8, 14, 0}, Case{9, 1, 2}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(played_on(prefs, c.level, 15).part1, c.part1);
        EXPECT_EQ(played_on(prefs, c.level, 15).part2, c.part2);
    }
    EXPECT_EQ(played_on(prefs, 1'000'000, 15).part2, (2 * 999'999 + 1) % 15) << "no overflow";
}

TEST(LevelHistory, KeptTemplatesWinUnlessTheyNameNone) {
    engine::World world;
    world.log().set_echo(false);
    auto& prefs = world.system<engine::Prefs>();
    level_history::keep(prefs, 12, {9, 4});
    EXPECT_EQ(played_on(prefs, 12, 15).part1, 9);
    EXPECT_EQ(played_on(prefs, 12, 15).part2, 4);
    EXPECT_EQ(played_on(prefs, 12, 8).part1, (2 * 11) % 8) << "a list too short for them";
    prefs.set_int(template_key(13, 1), 3);
    prefs.set_int(template_key(13, 2), -7);
    EXPECT_EQ(played_on(prefs, 13, 15).part1, 24 % 15) << "half a record is none";

    player_settings::reset_progress(world);
    EXPECT_EQ(played_on(prefs, 12, 15).part1, 22 % 15);
    EXPECT_EQ(prefs.get_int(template_key(12, 2)), -1);
}
