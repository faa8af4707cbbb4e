/*
 * Writes lines at the info, warning and error levels and checks where they arrive: among the
 * recent lines, on stderr and in a file. The echo setting limits stderr alone. A warning carries
 * its prefix on stderr and in the file, while the recent lines hold the bare text.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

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
    // Written second, as "short" was before the clear, so a slot that kept its old length or tail
    // would show in the comparison.
    log.line("a second line, longer than the short one it may be written over");
    log.line("third");
    EXPECT_EQ(log.recent(),
              (Lines{"x", "a second line, longer than the short one it may be written over", "third"}));
    EXPECT_EQ(log.take_recent(),
              (Lines{"x", "a second line, longer than the short one it may be written over", "third"}));
    // One line after the take must be the whole list, which shows that take_recent() emptied it as
    // well as returning it.
    log.line("after the take");
    EXPECT_EQ(log.recent(), Lines{"after the take"});
}

namespace {

struct EchoCase {
    engine::Log::Echo echo;
    const char* on_stderr; // what the three lines below leave on stderr
};

} // namespace

TEST(Log, EachLevelReachesStderrAsItsEchoAllowsAndTheRecentLinesKeepTheTextAlone) {
    const EchoCase cases[] = {
        {engine::Log::Echo::Nothing, ""},
        {engine::Log::Echo::Warnings, "warning: save.db: set aside\nerror: no window\n"},
        {engine::Log::Echo::Everything, "Portal\nwarning: save.db: set aside\nerror: no window\n"},
    };
    for (const EchoCase& c : cases) {
        engine::Log log;
        log.set_echo(c.echo);
        testing::internal::CaptureStderr();
        log.line("Portal");
        log.warning("save.db: set aside");
        log.error("no window");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.on_stderr);
        EXPECT_EQ(log.recent(), (Lines{"Portal", "save.db: set aside", "no window"}));
        EXPECT_EQ(log.written(engine::LogLevel::Info), 1u);
        EXPECT_EQ(log.written(engine::LogLevel::Warning), 1u);
        EXPECT_EQ(log.written(engine::LogLevel::Error), 1u);
    }
}

TEST(Log, TheFileGetsEveryLineWithItsLevelWhateverTheEcho) {
    const std::string path = testing::TempDir() + "log-levels.txt";
    // A file left by an earlier run must not add to the text compared below.
    std::remove(path.c_str());
    {
        // The log lives in this inner scope so that it is destroyed, and done with the file,
        // before the file is read.
        engine::Log log;
        log.set_echo(false);
        ASSERT_TRUE(log.open_file(path));
        log.line("Portal");
        log.warning("save.db: set aside");
    }
    std::ifstream in(path);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, "Portal\nwarning: save.db: set aside\n");
    std::remove(path.c_str());
}
