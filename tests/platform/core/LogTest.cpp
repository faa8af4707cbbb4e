/*
 * Checks that the log's recent lines read back whole after the list was emptied, whether by
 * clearing it or by taking it.
 */
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(Log, ClearedLinesAreGoneAndTheLinesAfterThemReadBackWhole) {
    engine::Log log;
    log.set_echo(false);
    log.line("a first line long enough to live on the heap");
    log.line("short");
    log.clear_recent();
    EXPECT_TRUE(log.recent().empty());

    // The next lines reuse the cleared ones' storage: shorter, longer, and more of them than before.
    log.line("x");
    log.line("a second line, longer than the short one it may be written over");
    log.line("third");
    EXPECT_EQ(log.recent(),
              (Lines{"x", "a second line, longer than the short one it may be written over", "third"}));
    // recent() only looked, so the take still gets the three lines. It also empties the list,
    // which is why the next line stands alone.
    EXPECT_EQ(log.take_recent(),
              (Lines{"x", "a second line, longer than the short one it may be written over", "third"}));
    log.line("after the take");
    EXPECT_EQ(log.recent(), Lines{"after the take"});
}
