#include "game/levels/TitleProgress.hpp"

#include "game/levels/LevelManager.hpp"

#include <gtest/gtest.h>

// The title says what the next match plays: the tutorial on a first run and while its steps last, the
// level number once it is over or skipped, kept to the numbers a match can show.
TEST(TitleProgress, SaysTheTutorialOrTheLevelTheNextMatchPlays) {
    struct Case {
        bool has_step;
        int step;
        int level;
        const char* says;
    };
    const Case cases[] = {
        {false, 0, 1, "TUTORIAL"},
        {true, 0, 1, "TUTORIAL"},
        {true, 3, 1, "TUTORIAL"},
        {true, LevelManager::tutorial_over_step, 1, "LEVEL 1"},
        {true, LevelManager::tutorial_skipped_step, 7, "LEVEL 7"},
        {true, LevelManager::tutorial_skipped_step, 0, "LEVEL 1"},
        {true, LevelManager::tutorial_skipped_step, -4, "LEVEL 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleProgress::words_for(c.has_step, c.step, c.level), c.says)
            << c.has_step << " " << c.step << " " << c.level;
}
