/*
 * Runs the defines command in-process with string streams in place of the console and checks its
 * status and both outputs. A good call writes the new list to the output stream and the
 * generator's log line to the error stream. A bad argument gives status 2, a message on the error
 * stream and no list.
 */
#include "studio/build/DefinesCommand.hpp"

#include <gtest/gtest.h>
#include <sstream>

using Morvane::Scripts::run_defines_command;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(std::string_view platform, std::string_view current, const std::vector<std::string>& enable) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_defines_command(platform, current, enable, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(DefinesCommand, PrintsTheNewListAndTheGeneratorsLine) {
    // FLAG_GA is enabled and is added back behind MY_DEFINE. FLAG_FA is in the current list but
    // not enabled, so it disappears.
    const Outcome android = run("android", "MY_DEFINE;FLAG_GA;FLAG_FA", {"FLAG_GA", "FLAG_AF"});
    EXPECT_EQ(android.status, 0);
    EXPECT_EQ(android.out, "MY_DEFINE;FLAG_GA;FLAG_AF;\n");
    EXPECT_EQ(android.err, "GenerateDefines_Android = FLAG_GA;FLAG_AF;\n");

    const Outcome ios = run("ios", "A;B", {});
    EXPECT_EQ(ios.out, "A;B;\n");
    EXPECT_EQ(ios.err, "GenerateDefines_iOS = \n");
}

TEST(DefinesCommand, BadArgumentsPrintNoList) {
    struct Case {
        const char* platform;
        std::vector<std::string> enable;
        const char* err;
    };
    // Platform names are case-sensitive, so "iOS" is refused while "ios" works. In the last case
    // the valid FLAG_GA before the unknown symbol does not save the call: nothing is printed to
    // the output stream.
    const Case cases[] = {
        {"windows", {}, "rebound defines: --platform: \"windows\" is not ios or android\n"},
        {"iOS", {}, "rebound defines: --platform: \"iOS\" is not ios or android\n"},
        {"ios",
         {"FLAG_GA", "FLAG_XX"},
         "rebound defines: --enable: \"FLAG_XX\" is not a service symbol (FLAG_FA, FLAG_GA, FLAG_AF, "
         "FLAG_FlURRY, "
         "FLAG_TENJIN, FLAG_IRONSOURCE)\n"},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.platform, "A", c.enable);
        EXPECT_EQ(result.status, 2) << c.platform;
        EXPECT_EQ(result.out, "") << c.platform;
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(DefinesCommand, EmptyEntriesAreSkipped) {
    EXPECT_EQ(run("ios", "", {"", "FLAG_TENJIN", ""}).out, "FLAG_TENJIN;\n");
}
