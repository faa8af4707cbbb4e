/*
 * Checks how a list of preprocessor defines is rebuilt from the current list and a set of
 * per-platform service switches. Known service symbols are taken out of the incoming list, foreign
 * defines stay, and the symbols switched on are appended. Each generator call also logs the
 * symbols it added. The component lives on an object in a bare world, and the tests set its public
 * switches directly or by symbol.
 */
#include "studio/build/BuildSettings.hpp"

#include <gtest/gtest.h>

using Morvane::Scripts::BuildSettings;

namespace {

class BuildSettingsTest : public ::testing::Test {
protected:
    BuildSettingsTest() : settings(world.create_object("Build").add_component<BuildSettings>()) {
        world.log().set_echo(false);
    }

    engine::World world;
    // A reference into an object owned by `world`, which must be declared first so that it exists
    // when the constructor adds the component.
    BuildSettings& settings;
};

struct DefineCase {
    const char* current;
    bool game_analytics_only; // otherwise every switch is off
    const char* expected;
};

} // namespace

TEST_F(BuildSettingsTest, DefineListsFromCurrentListAndSwitches) {
    // Removed symbols leave their separators behind, and a run of separators shrinks to one.
    // "FLAG_TENJIN;C;FLAG_IRONSOURCE;FLAG_FlURRY;D" thus keeps a leading separator, and a closing
    // one is added: ";C;D;". An empty list gets no separator before the first symbol.
    const DefineCase cases[] = {
        {"", true, "FLAG_GA;"},
        {"MY_DEFINE;FLAG_GA;FLAG_AF", true, "MY_DEFINE;FLAG_GA;"},
        {"A;FLAG_FA;FLAG_GA;B", false, "A;B;"},
        {"FLAG_FA;", true, ";FLAG_GA;"},
        {"FLAG_FA;", false, ";"},
        {"X;FLAG_AF;Y;FLAG_AF;Z", false, "X;Y;Z;"},
        // A separator left at the start stays.
        {"FLAG_TENJIN;C;FLAG_IRONSOURCE;FLAG_FlURRY;D", false, ";C;D;"},
        {"OTHER;;;THING", false, "OTHER;THING;"},
        // Foreign defines that contain one of our symbols keep their names.
        {"FLAG_FAST;FLAG_GA_OLD;MY_FLAG_AF", true, "FLAG_FAST;FLAG_GA_OLD;MY_FLAG_AF;FLAG_GA;"},
        // Symbols are case-sensitive.
        {"flag_ga;FLAG_FLURRY", false, "flag_ga;FLAG_FLURRY;"},
    };
    for (const DefineCase& c : cases) {
        // Both switches are set on every pass, because the same component serves all cases and
        // would keep the value of the case before.
        settings.iOsGameAnalytics = c.game_analytics_only;
        settings.androidGameAnalytics = c.game_analytics_only;
        EXPECT_EQ(settings.GenerateDefine_iOS(c.current), c.expected) << "iOS from \"" << c.current << '"';
        EXPECT_EQ(settings.GenerateDefine_Android(c.current), c.expected)
            << "Android from \"" << c.current << '"';
    }
}

TEST_F(BuildSettingsTest, SymbolsFollowSwitchOrderEachWithItsSeparator) {
    settings.androidIronSource = true;
    settings.androidFaceboook = true;
    settings.androidFlurry = true;
    // The symbols come out in a fixed order, whatever order the switches were set in: IronSource
    // was set first but is last in the list.
    EXPECT_EQ(settings.GenerateDefine_Android("KEEP"), "KEEP;FLAG_FA;FLAG_FlURRY;FLAG_IRONSOURCE;");
    // The iOS list reads only the iOS switches.
    EXPECT_EQ(settings.GenerateDefine_iOS("KEEP"), "KEEP;");
}

TEST_F(BuildSettingsTest, EveryIosSwitchGivesItsSymbol) {
    settings.iOsFaceboook = settings.iOsGameAnalytics = settings.iOsAppsFlyer = true;
    settings.iOsFlurry = settings.iOsTenjin = settings.iOsIronSource = true;
    EXPECT_EQ(settings.GenerateDefine_iOS(""),
              "FLAG_FA;FLAG_GA;FLAG_AF;FLAG_FlURRY;FLAG_TENJIN;FLAG_IRONSOURCE;");
}

TEST_F(BuildSettingsTest, LogsTheSymbolsSwitchedOn) {
    settings.iOsAppsFlyer = true;
    // Drops earlier log lines so that the two generator lines are the only ones compared.
    world.log().take_recent();
    settings.GenerateDefine_iOS("A");
    // The FLAG_AF in the incoming list is not logged, since the Android switch is off: the line
    // shows what is added, not what was there.
    settings.GenerateDefine_Android("A;FLAG_AF");
    EXPECT_EQ(world.log().take_recent(),
              (std::vector<std::string>{"GenerateDefines_iOS = FLAG_AF;", "GenerateDefines_Android = "}));
}

TEST_F(BuildSettingsTest, SwitchOnBySymbol) {
    EXPECT_TRUE(settings.switch_on(BuildSettings::Platform::Android, "FLAG_AF"));
    EXPECT_TRUE(settings.switch_on(BuildSettings::Platform::iOS, "FLAG_FlURRY"));
    // The symbol is spelled with a small l, FLAG_FlURRY, and the match is case-sensitive, so the
    // all-capital form is unknown and gives false.
    EXPECT_FALSE(settings.switch_on(BuildSettings::Platform::iOS, "FLAG_FLURRY"));
    EXPECT_FALSE(settings.switch_on(BuildSettings::Platform::iOS, ""));
    EXPECT_TRUE(settings.androidAppsFlyer);
    EXPECT_TRUE(settings.iOsFlurry);
    EXPECT_FALSE(settings.iOsAppsFlyer);
}
