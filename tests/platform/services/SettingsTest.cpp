/*
 * Checks how a setting is looked up: first in the process environment, then in a JSON file of
 * strings, with an empty value counting as none in either. The fixture writes that file into a
 * temporary folder and adds the settings system to its world. Faults in the file show up as log
 * lines, which the tests compare in full.
 */
#include "platform/services/Settings.hpp"

#include "platform/core/World.hpp"
#include "support/TempDir.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { world.log().set_echo(false); }
    // The environment belongs to the whole process, so a variable left set would reach later tests
    // run in it.
    ~SettingsTest() override { unsetenv("REBOUND_TEST_SETTING"); }

    Settings& with_file(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before Settings is given the path.
        std::ofstream(folder.path() / "settings.json") << text;
        return world.add_system<Settings>(folder.path() / "settings.json");
    }

    // Declared before the world and so destroyed after it: the folder outlasts the systems that
    // use its files.
    test::TempDir folder;
    engine::World world;
};

} // namespace

TEST_F(SettingsTest, TheEnvironmentComesBeforeTheFile) {
    Settings& settings =
        with_file(R"({"REBOUND_TEST_SETTING": "from-file", "OTHER": "other-value", "BLANK": ""})");
    EXPECT_EQ(settings.get("REBOUND_TEST_SETTING"), "from-file");
    setenv("REBOUND_TEST_SETTING", "from-env", 1);
    EXPECT_EQ(settings.get("REBOUND_TEST_SETTING"), "from-env");
    setenv("REBOUND_TEST_SETTING", "", 1);
    EXPECT_EQ(settings.get("REBOUND_TEST_SETTING"), "from-file") << "an empty variable is not a value";
    EXPECT_EQ(settings.get("OTHER"), "other-value");
    EXPECT_EQ(settings.get("BLANK"), std::nullopt);
    EXPECT_EQ(settings.get("NOT_THERE"), std::nullopt);
    EXPECT_TRUE(world.log().recent().empty());
}

TEST_F(SettingsTest, AMissingFileIsNoSettingsAndNoFault) {
    Settings& settings = world.add_system<Settings>(folder.path() / "none.json");
    EXPECT_EQ(settings.get("ANY"), std::nullopt);
    EXPECT_TRUE(world.log().recent().empty());
}

TEST_F(SettingsTest, ABadFileIsReportedWithoutItsText) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"KEY": "Qw7RpLm2XvBn9TsKd4HcYe" "NEXT": 1})",
         "not a JSON object of strings; no settings from it"},
        {R"(["Qw7RpLm2XvBn9TsKd4HcYe"])", "not a JSON object of strings; no settings from it"},
        {"", "not a JSON object of strings; no settings from it"},
    };
    for (const Case& c : cases) {
        // A world for each case keeps its log down to that case's single line.
        engine::World own;
        own.log().set_echo(false);
        std::ofstream(folder.path() / "settings.json") << c.text;
        Settings& settings = own.add_system<Settings>(folder.path() / "settings.json");
        EXPECT_EQ(settings.get("KEY"), std::nullopt);
        EXPECT_EQ(own.log().recent(),
                  (std::vector<std::string>{"settings " + folder.file("settings.json") + ": " + c.fault}))
            << c.text;
    }
}

TEST_F(SettingsTest, AMemberThatIsNotAStringIsIgnoredByItsPointer) {
    Settings& settings = with_file(R"({"GOOD": "value", "a/b": 12, "LIST": ["x"]})");
    EXPECT_EQ(settings.get("GOOD"), "value");
    EXPECT_EQ(settings.get("a/b"), std::nullopt);
    const std::string where = "settings " + folder.file("settings.json") + ": ";
    // The names are JSON pointers, where a slash inside a key is written ~1, so "a/b" becomes
    // /a~1b. LIST comes first although the file has it second: the lines follow key order, and "L"
    // sorts before "a".
    EXPECT_EQ(world.log().recent(), (std::vector<std::string>{where + "/LIST: not a string; ignored",
                                                              where + "/a~1b: not a string; ignored"}));
}
