/*
 * Runs the real program as a child process and checks what its command line reports. One test
 * looks for the option names in the help text; the other goes through a table of bad runs and
 * compares exit status and stderr exactly. Expected messages are spelled out in full, so rewording
 * one in the program means changing its row here.
 */
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

namespace {

// The expected messages build their paths from this same constant, so they match wherever the
// source tree lies.
const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

// One row of the table: the arguments to pass and the message expected, without its final newline,
// which the loop adds.
struct BadRun {
    std::vector<std::string> args;
    std::string stderr_line; // the whole of stderr, one line
};

} // namespace

TEST(CommandLine, HelpExplainsEveryOption) {
    test::TempDir dir;
    const auto run = test::run_rebound({"--help"}, dir.path());
    EXPECT_EQ(run.status, 0);
    // Each name is searched for separately and printed on failure, so one run lists every option
    // the help leaves out.
    for (const char* option : {"--headless", "--frames", "--seed", "--data", "--save", "--pref", "--scene",
                               "--size", "--safe-area", "--test-level", "--input", "--dump", "--dump-every",
                               "--dump-at", "--log", "--autoplay", "--check-arena", "validate"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, EachBadRunSaysWhyInOneLineAndExitsWith2) {
    test::TempDir dir;
    const std::string script = dir.file("script.jsonl");
    std::ofstream(script) << "{\"frame\": 1, \"click\": \"Button\"}\n{\"frame\": 2, \"pointer\": \"tap\"}\n";
    // Numeric rows sit just past the limits: 100000001 is one above the frame maximum, and
    // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold. The long rows fix how
    // much is quoted: 200 characters of a path, but 60 of a --pref value, "k=" plus 58 digits,
    // whose full length is 2 + 100000 = 100002 bytes. The last row reuses the faulty script and
    // still expects the --autoplay conflict, so that clash must be reported ahead of the script's
    // own error.
    const std::vector<BadRun> runs{
        {{"--frames", "abc"}, "rebound: --frames takes a whole number from 0 to 100000000, got \"abc\""},
        {{"--frames", "-3"}, "rebound: --frames takes a whole number from 0 to 100000000, got \"-3\""},
        {{"--frames", "99999999999999999999"},
         "rebound: --frames takes a whole number from 0 to 100000000, got \"99999999999999999999\""},
        {{"--frames", "100000001"},
         "rebound: --frames takes a whole number from 0 to 100000000, got \"100000001\""},
        {{"--seed", "-1"}, "rebound: --seed takes a whole number from 0 to 18446744073709551615, got \"-1\""},
        {{"--seed", "18446744073709551616"},
         "rebound: --seed takes a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
        {{"--seed", "7x"}, "rebound: --seed takes a whole number from 0 to 18446744073709551615, got \"7x\""},
        {{"--bogus"}, "rebound: The following argument was not expected: --bogus (see rebound --help)"},
        {{"--pref", "lvlNum"}, "rebound: --pref takes KEY=INT (a 32-bit integer), got \"lvlNum\""},
        {{"--pref", "lvlNum=1.5"}, "rebound: --pref takes KEY=INT (a 32-bit integer), got \"lvlNum=1.5\""},
        {{"--size", "540"}, "rebound: --size takes WIDTHxHEIGHT in pixels (1 to 16384 each), got \"540\""},
        {{"--safe-area", "40,0,20"},
         "rebound: --safe-area takes TOP,RIGHT,BOTTOM,LEFT in pixels (0 to 16384 each), got \"40,0,20\""},
        {{"--safe-area", "40,0,-1,0"},
         "rebound: --safe-area takes TOP,RIGHT,BOTTOM,LEFT in pixels (0 to 16384 each), got \"40,0,-1,0\""},
        {{"--dump-every", "5"}, "rebound: --dump-every requires --dump (see rebound --help)"},
        {{"--dump", "d.jsonl", "--dump-at", "5,0"},
         "rebound: --dump-at takes a whole number from 1 to 100000000, got \"0\""},
        {{"--data", "/no/such/folder"}, "rebound: --data /no/such/folder: no such folder"},
        // What a message quotes of its input is short and on one line, whatever it was given.
        {{"--data", std::string(100'000, 'd')},
         "rebound: --data " + std::string(200, 'd') + "... (100000 bytes): no such folder"},
        {{"--data", "/no\nsuch"}, "rebound: --data /no\\nsuch: no such folder"},
        {{"--pref", "k=" + std::string(100'000, '1')},
         "rebound: --pref takes KEY=INT (a 32-bit integer), got \"k=" + std::string(58, '1') +
             "\"... (100002 bytes)"},
        {{"--data", assets, "--headless", "--input", "missing.jsonl"},
         "missing.jsonl: cannot read the file (an input script)"},
        {{"--data", assets, "--headless", "--input", script},
         script + ":2: \"pointer\" takes \"down\", \"move\", \"up\" or \"drag\""},
        {{"--data", assets, "--headless", "--scene", "nowhere"},
         assets + "/scenes/nowhere.json: /: no scene \"nowhere\""},
        {{"--data", assets, "--headless", "--log", "/no/such/dir/log.txt"},
         "rebound: --log /no/such/dir/log.txt: cannot write the file"},
        {{"--data", assets, "--headless", "--dump", "/no/such/dir/d.jsonl"},
         "rebound: --dump /no/such/dir/d.jsonl: cannot write the file"},
        {{"--data", assets, "--headless", "--test-level", "levels/none.json"},
         assets + "/levels/none.json: /: cannot read the file"},
        {{"--data", assets, "--headless", "--input", script, "--autoplay"},
         "rebound: --autoplay and --input both drive the pointer; give one of them"},
    };
    for (const BadRun& bad : runs) {
        // Labels a failure with the row's last argument, usually the offending value; a row
        // therefore needs at least one argument.
        SCOPED_TRACE(bad.args.back());
        const auto run = test::run_rebound(bad.args, dir.path());
        EXPECT_EQ(run.status, 2);
        // Comparing the whole of stderr also catches an extra line, a missing newline or a second
        // message after the right one.
        EXPECT_EQ(run.err, bad.stderr_line + "\n");
    }
}
