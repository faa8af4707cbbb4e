#include "game/support/GameScene.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using test::Game;
using test::GameScene;
using test::Store;

namespace {

// Counts lines, not occurrences: a line that holds the text twice counts once. An empty text is
// found in each line, so callers must not use it to show that something was logged.
int count_lines_containing(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != l.npos; }));
}

} // namespace

// With nothing stored, lvlCount begins at 0 because it is an index into the template list, while
// lvlNum and partLvl begin at 1 because they number levels and parts.
TEST(LevelManager, FreshStoreStartsTheTutorialLevel) {
    Game game;
    LevelManager& levels = *game.scene.levels;
    EXPECT_FALSE(levels.randomMode);
    EXPECT_EQ(levels.lvlCount, 0);
    EXPECT_EQ(levels.lvlNum, 1);
    EXPECT_EQ(levels.partLvl, 1);
    EXPECT_EQ(game.scene.tutorial->tutNum, 0);
    EXPECT_TRUE(game.scene.match->tutorialMode);
    EXPECT_EQ(game.scene.levelLabel->text, "Tutorial");
    EXPECT_FALSE(levels.matchPanel->active_self());
    EXPECT_EQ(game.scene.level_name(), "T0");
    EXPECT_EQ(game.level_copies(), 1);
    // The first reset saved the fresh progress.
    EXPECT_EQ(game.stored("tutNum"), 0);
    EXPECT_EQ(game.stored("lvlNum"), 1);
    EXPECT_EQ(game.stored("random"), 0);
}

// Five templates on a fresh store, each match won: the tutorial, then the list in order, two templates
// per level, and random mode once the list has been played through.
TEST(LevelManager, ProgressionThroughFiveTemplates) {
    // One row is the state right after a level has loaded, both in the running game and in the
    // store.
    struct Match {
        const char* label;
        const char* level;
        int lvlCount, lvlNum, partLvl;
        bool random;
    };
    // Leaving the tutorial changes neither the index, the number nor the part. After that each win
    // moves the index by one, and lvlNum rises when the part goes from 2 back to 1. The step past
    // index 4 wraps to 0 and turns random mode on in the middle of level 3.
    const Match road[] = {
        {"Tutorial", "T0", 0, 1, 1, false}, {"Level 1", "L0", 0, 1, 1, false},
        {"Level 1", "L1", 1, 1, 2, false},  {"Level 2", "L2", 2, 2, 1, false},
        {"Level 2", "L3", 3, 2, 2, false},  {"Level 3", "L4", 4, 3, 1, false},
        {"Level 3", "L0", 0, 3, 2, true},
    };
    Game game;
    LevelManager& levels = *game.scene.levels;
    for (std::size_t i = 0; i < std::size(road); ++i) {
        SCOPED_TRACE("match " + std::to_string(i));
        const Match& m = road[i];
        // Row 0 is what the constructor loaded; each later row needs one win.
        if (i > 0)
            game.next_level();
        EXPECT_EQ(game.scene.levelLabel->text, m.label);
        EXPECT_EQ(game.scene.level_name(), m.level);
        EXPECT_EQ(game.level_copies(), 1);
        EXPECT_EQ(levels.lvlCount, m.lvlCount);
        EXPECT_EQ(levels.lvlNum, m.lvlNum);
        EXPECT_EQ(levels.partLvl, m.partLvl);
        EXPECT_EQ(levels.randomMode, m.random);
        EXPECT_EQ(levels.matchPanel->active_self(), i > 0);
        EXPECT_EQ(game.scene.match->tutorialMode, i == 0);
        EXPECT_EQ(game.stored("tutNum"), i == 0 ? 0 : 1);
        EXPECT_EQ(game.stored("lvlCount"), m.lvlCount);
        EXPECT_EQ(game.stored("lvlNum"), m.lvlNum);
        EXPECT_EQ(game.stored("partLvl"), m.partLvl);
        EXPECT_EQ(game.stored("random"), m.random ? 1 : 0);
        // The reset ran on the new copy, never on the destroyed one.
        EXPECT_EQ(game.scene.match->ball, game.world.find_object_of_type<Ball>());
    }
    // From level 4 on every part draws from 0..3, and the level number rises once per two parts.
    std::set<int> drawn;
    // The road ended on level 3, part 2, so the first win here gives level 4, part 1. With
    // whole-number division i = 0 and 1 give 4, i = 2 and 3 give 5, and the last, i = 199, gives
    // 103.
    for (int i = 0; i < 200; ++i) {
        game.next_level();
        drawn.insert(levels.lvlCount);
        EXPECT_EQ(levels.lvlNum, 4 + i / 2);
        EXPECT_EQ(game.scene.level_name(), test::numbered("L", levels.lvlCount));
    }
    // Index 4 is missing on purpose: the draw leaves out the last template of the list, which was
    // seen only on the way through in order.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

TEST(LevelManager, RandomModeWithOneOrTwoTemplatesAlwaysDrawsTheFirst) {
    // The draw leaves out the last template, so two templates leave only index 0. One template
    // leaves nothing to draw from, and index 0 must come out all the same.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        Game game({{"tutNum", 5}, {"random", 1}}, test::standard_lists(n));
        for (int i = 0; i < 20; ++i) {
            game.next_level();
            EXPECT_EQ(game.scene.levels->lvlCount, 0);
        }
    }
}

TEST(LevelManager, OnlyAStoredOneTurnsRandomModeOn) {
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        // The key is added only for a row that has a value, which keeps a missing entry apart from
        // a stored 0.
        Store store{{"tutNum", 5}};
        if (stored)
            store["random"] = *stored;
        SCOPED_TRACE(stored ? std::to_string(*stored) : "absent");
        Game game(store);
        EXPECT_EQ(game.scene.levels->randomMode, expected);
        // Whatever was stored, the load writes back a plain 0 or 1; a stored 2 or -1 ends as 0.
        EXPECT_EQ(game.stored("random"), expected ? 1 : 0);
    }
}

TEST(LevelManager, StoredProgressPicksTheLevel) {
    struct Case {
        const char* name;
        Store store;
        const char* label;
        const char* level;
        bool tutorialMode;
        int tutNum;
    };
    // The last row shows which entry wins: index 3 is stored, but tutorial step 0 puts the
    // tutorial on the pitch and leaves the regular list alone.
    const Case cases[] = {
        // Step 1: tutorial mode is switched on and off again during the load.
        {"step 1",
         {{"tutNum", 1}, {"lvlCount", 2}, {"lvlNum", 3}, {"partLvl", 2}},
         "Level 3",
         "L2",
         false,
         1},
        {"step 5", {{"tutNum", 5}, {"lvlCount", 1}, {"lvlNum", 2}}, "Level 2", "L1", false, 5},
        {"step 0 mid level", {{"tutNum", 0}, {"lvlCount", 3}}, "Tutorial", "T0", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(c.store);
        EXPECT_EQ(game.scene.levelLabel->text, c.label);
        EXPECT_EQ(game.scene.level_name(), c.level);
        EXPECT_EQ(game.scene.match->tutorialMode, c.tutorialMode);
        EXPECT_EQ(game.scene.tutorial->tutNum, c.tutNum);
        // The match panel belongs to regular matches, so it is the exact opposite of tutorial
        // mode.
        EXPECT_EQ(game.scene.levels->matchPanel->active_self(), !c.tutorialMode);
    }
}

// Damaged or outdated progress still plays a level, with one line saying what was done.
TEST(LevelManager, ProgressNamingNoTemplateFallsBackToAPlayableLevel) {
    struct Case {
        const char* name;
        Store store;
        const char* level;
        int lvlCount;
        int tutNum;
        const char* logged;
    };
    // An index outside the five templates wraps round the list: 7 becomes 7 - 5 = 2, and -1
    // becomes 4, where the % operator alone would leave -1. A tutorial step without a template
    // becomes step 1, which plays the regular template at lvlCount.
    const Case cases[] = {
        {"index past the list", {{"tutNum", 5}, {"lvlCount", 7}}, "L2", 2, 5, "lvlCount 7"},
        {"negative index", {{"tutNum", 5}, {"lvlCount", -1}}, "L4", 4, 5, "lvlCount -1"},
        {"tutorial step without template", {{"tutNum", 3}, {"lvlCount", 1}}, "L1", 1, 1, "step 3"},
        {"negative tutorial step", {{"tutNum", -2}}, "L0", 0, 1, "step -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(c.store);
        EXPECT_EQ(game.scene.level_name(), c.level);
        EXPECT_EQ(game.scene.levels->lvlCount, c.lvlCount);
        EXPECT_EQ(game.scene.tutorial->tutNum, c.tutNum);
        EXPECT_FALSE(game.scene.match->tutorialMode);
        // The repaired values are saved too, so the next start finds good progress and has nothing
        // left to repair.
        EXPECT_EQ(game.stored("lvlCount"), c.lvlCount);
        EXPECT_EQ(game.stored("tutNum"), c.tutNum);
        // One line from the level manager in all, and one that names the bad value as it was
        // stored, before the repair.
        EXPECT_EQ(count_lines_containing(game.world.log().recent(), "LevelManager"), 1);
        EXPECT_EQ(count_lines_containing(game.world.log().recent(), c.logged), 1);
    }
}

// The test switch changes only the template that is instantiated: the tutorial mode still follows the
// stored step, and the level label and the match panel keep their scene state.
TEST(LevelManager, TheTestSwitchChangesOnlyTheTemplate) {
    struct Case {
        const char* name;
        test::Store store;
        bool tutorial_template;
        bool tutorialMode;
    };
    const Case cases[] = {
        {"regular template, tutorial due", {{"tutNum", 0}}, false, true},
        {"regular template, fresh store", {}, false, true},
        {"regular template, tutorial finished", {{"tutNum", 5}, {"lvlNum", 3}}, false, false},
        {"tutorial template, tutorial finished", {{"tutNum", 5}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string label;
        bool panel = false;
        Game game(c.store, test::standard_lists(), [&](GameScene& scene) {
            scene.levels->testLvl = true;
            scene.levels->testLevel =
                c.tutorial_template ? scene.levels->level_Tutorial[0] : test::level_template("Test");
            scene.levelLabel->text = "as the scene has it";
            label = scene.levelLabel->text;
            panel = scene.levels->matchPanel->active_self();
        });
        EXPECT_EQ(game.scene.level_name(), c.tutorial_template ? "T0" : "Test");
        EXPECT_EQ(game.level_copies(), 1);
        EXPECT_EQ(game.scene.match->tutorialMode, c.tutorialMode);
        EXPECT_EQ(game.scene.levelLabel->text, label);
        EXPECT_EQ(game.scene.levels->matchPanel->active_self(), panel);
    }
}

// After the test template the progression goes on from the store: the regular road from the stored
// index, or the tutorial's end into the stored level when the tutorial was due.
TEST(LevelManager, AfterATestLevelTheNormalRoadFollows) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"tutorial finished", 5, "L1"}, // the stored index 0 moved on, as after any won part 1
        {"tutorial due", 0, "L0"},      // step 0 won: the tutorial ends into level 1 on levels[0]
    };
    for (const auto& [name, step, next] : cases) {
        SCOPED_TRACE(name);
        Game game({{"tutNum", step}}, test::standard_lists(), [](GameScene& scene) {
            scene.levels->testLvl = true;
            scene.levels->testLevel = test::level_template("Test");
        });
        game.next_level();
        EXPECT_EQ(game.scene.level_name(), next);
        EXPECT_FALSE(game.scene.match->tutorialMode);
        EXPECT_EQ(game.level_copies(), 1);
    }
}

TEST(LevelManager, PartMarkersFollowThePart) {
    Game game({{"tutNum", 5}});
    LevelManager& levels = *game.scene.levels;
    // The grey stands for "not touched", so a marker that MatchSetup left alone can be told from
    // one it painted.
    const engine::Color open = levels.openC, close = levels.closeC, other{0.5f, 0.5f, 0.5f, 1};
    // The second marker opens only in part 2, while the first is open in both. A part that is
    // neither 1 nor 2 changes no colour at all.
    const std::tuple<int, engine::Color, engine::Color> cases[] = {
        {1, open, close}, {2, open, open}, {3, other, other}, {0, other, other}};
    for (const auto& [part, first, second] : cases) {
        SCOPED_TRACE(part);
        // Painted grey again for each row, or the colours of the row before could pass for this
        // one's.
        levels.partPoint01->color = other;
        levels.partPoint02->color = other;
        levels.partLvl = part;
        levels.MatchSetup();
        EXPECT_EQ(levels.partPoint01->color, first);
        EXPECT_EQ(levels.partPoint02->color, second);
    }
}

TEST(LevelManager, AStoredPartOrLevelNumberNoMatchLeadsToIsRepairedWithOneLine) {
    struct Case {
        Store store;
        int partLvl;
        int lvlNum;
        const char* logged; // empty: nothing to repair, nothing logged
    };
    // A part other than 1 or 2 becomes 1, and a level number below 1 becomes 1, each without
    // touching the other value. 2147483647 is the largest 32-bit int, which one more level would
    // overflow; it comes down to 1'000'000, which leaves ample room to count on.
    const Case cases[] = {
        {{{"partLvl", 7}, {"lvlNum", 3}}, 1, 3, "partLvl 7"},
        {{{"partLvl", 0}}, 1, 1, "partLvl 0"},
        {{{"partLvl", -2}, {"lvlNum", 4}}, 1, 4, "partLvl -2"},
        {{{"partLvl", 2}, {"lvlNum", 0}}, 2, 1, "lvlNum 0"},
        {{{"lvlNum", -5}}, 1, 1, "lvlNum -5"},
        {{{"lvlNum", 2147483647}}, 1, 1'000'000, "lvlNum 2147483647"},
        {{{"partLvl", 2}, {"lvlNum", 9}}, 2, 9, ""},
    };
    for (const Case& c : cases) {
        Store store = c.store;
        // emplace adds the entry only where the row has none. A finished tutorial is needed
        // because step 0 would play the tutorial instead of a regular match.
        store.emplace("tutNum", 5);
        SCOPED_TRACE(testing::PrintToString(store));
        Game game(store);
        EXPECT_EQ(game.scene.levels->partLvl, c.partLvl);
        EXPECT_EQ(game.scene.levels->lvlNum, c.lvlNum);
        EXPECT_EQ(game.stored("partLvl"), c.partLvl);
        EXPECT_EQ(game.stored("lvlNum"), c.lvlNum);
        const int lines = *c.logged ? 1 : 0;
        EXPECT_EQ(count_lines_containing(game.world.log().recent(), "LevelManager"), lines);
        // Only a row that expects a repair has a text to search for; the others are covered by the
        // count of zero above.
        if (*c.logged) {
            EXPECT_EQ(count_lines_containing(game.world.log().recent(), c.logged), 1);
        }
    }
    // Five won matches from a repaired part move on as from any other: level 3, part 2.
    Game game({{"tutNum", 5}, {"partLvl", 7}});
    // Level and part go from 1/1 through 1/2, 2/1, 2/2 and 3/1 to 3/2.
    for (int i = 0; i < 5; ++i)
        game.next_level();
    EXPECT_EQ(game.scene.levels->lvlNum, 3);
    EXPECT_EQ(game.scene.levels->partLvl, 2);
}

// A lost part 2 on the first template replays part 1 on the template before it: the last of the list.
TEST(LevelManager, RestartFromPartTwoOnTheFirstTemplateStoresTheLastIndex) {
    // Outlives the first game, whose entries have to be copied out before the block ends and takes
    // it away.
    Store saved;
    {
        // The store has no part1Lvl, so the template of part 1 can only be worked out from the
        // index: the one before 0 wraps to 4.
        Game game({{"tutNum", 5}, {"random", 1}, {"lvlCount", 0}, {"partLvl", 2}, {"lvlNum", 6}});
        game.scene.match->RestartLevel(true);
        EXPECT_EQ(game.stored("lvlCount"), 4);
        EXPECT_EQ(game.stored("partLvl"), 1);
        EXPECT_EQ(game.stored("lvlNum"), 6);
        saved.insert(game.prefs().entries().begin(), game.prefs().entries().end());
    }
    Game restarted(saved);
    // Random mode is on, and its draws stop at 3. So L4 shows that a start plays the stored index
    // and does not draw a new one.
    EXPECT_EQ(restarted.scene.level_name(), "L4");
    EXPECT_EQ(restarted.scene.levels->partLvl, 1);
}

// A lost part 2 replays part 1 on the template part 1 was played on, however part 2's template was chosen:
// in list order, across the wrap into random mode, drawn at random, and after a restart of the program
// in part 2.
TEST(LevelManager, RestartFromPartTwoReplaysTheFirstPartsTemplate) {
    struct Case {
        const char* name;
        Store store;
        bool playPartOne; // win part 1 first; otherwise the store already is in part 2
        int replayed;
    };
    // Taking the template before part 2's would not do here. In the random row part 2 draws from 0
    // to 3, and the index before it is 4, 0, 1 or 2, never the 3 that part 1 was played on. In the
    // last row it would be 4, while part1Lvl says 2.
    const Case cases[] = {
        {"list order", {{"tutNum", 5}, {"lvlCount", 2}}, true, 2},
        {"into random mode", {{"tutNum", 5}, {"lvlCount", 4}}, true, 4},
        {"random mode", {{"tutNum", 5}, {"random", 1}, {"lvlCount", 3}}, true, 3},
        {"restarted in part 2",
         {{"tutNum", 5}, {"random", 1}, {"lvlCount", 0}, {"partLvl", 2}, {"part1Lvl", 2}},
         false,
         2},
    };
    for (const Case& c : cases) {
        // Different seeds let the random row reach part 2 on different templates; the replayed one
        // must be the same for each.
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            Store saved;
            {
                Game game(c.store, test::standard_lists(), {}, seed);
                if (c.playPartOne)
                    game.next_level();
                // A restart from part 1 would leave the case untested, so the row stops here if
                // the game is not in part 2.
                ASSERT_EQ(game.scene.levels->partLvl, 2);
                game.scene.match->RestartLevel(true);
                EXPECT_EQ(game.stored("lvlCount"), c.replayed);
                EXPECT_EQ(game.stored("partLvl"), 1);
                saved.insert(game.prefs().entries().begin(), game.prefs().entries().end());
            }
            // The second game knows only what was saved, so the right template must have reached
            // the store and not just the memory of the first.
            Game restarted(saved);
            EXPECT_EQ(restarted.scene.level_name(), test::numbered("L", c.replayed));
        }
    }
}
