/*
 * Checks how the analytics components start their clients: which keys they need, what they send
 * and what they log. Keys come from the settings file in the scratch folder or from the
 * environment. Three of the components are started through a helper that also runs a frame, while
 * the social one starts as soon as it is added. The clients are shared by the whole program, so
 * the fixture's scope resets them for each test. Several tests also search the events and the log
 * for key values.
 */
#include "AnalyticsFixture.hpp"
#include "studio/analytics/MyAppsFlyer.hpp"
#include "studio/analytics/MyFacebookAnalytics.hpp"
#include "studio/analytics/MyFlurry.hpp"
#include "studio/analytics/MyGameAnalytics.hpp"

using engine::AnalyticsEvent;
using Morvane::CurrentAPIs::MyAppsFlyer;
using Morvane::CurrentAPIs::MyFlurry;
using Morvane::Scripts::CurrentAPIs::MyFacebookAnalytics;
using Events = std::vector<AnalyticsEvent>;
using Lines = std::vector<std::string>;

namespace {

// Values shaped like the real ones, so a leak would be plain to see.
const nlohmann::json all_keys = {
    {"REBOUND_ATTRIBUTION_DEV_KEY", "Qw7RpLm2XvBn9TsKd4HcYe"},
    {"REBOUND_ATTRIBUTION_ANDROID_PACKAGE", "com.studio.secretpackage"},
    {"REBOUND_AGENT_ANDROID_API_KEY", "AGIUAUCU5Y8Y8P7G4E2G"},
    {"REBOUND_GAME_ANALYTICS_GAME_KEY", "gamekey0123456789abcdef"},
    {"REBOUND_GAME_ANALYTICS_SECRET_KEY", "secretkey0123456789abcdef"},
};

class StartUpTest : public test::AnalyticsFixture {
protected:
    // Adds the component to a new object named after its type and runs one frame, because these
    // components do their start-up work in the frame and not on creation. Settings or environment
    // variables must therefore be in place before the call.
    template <class T> T& start_one() {
        T& component = world.create_object(std::string(T::type_name)).template add_component<T>();
        world.tick();
        return component;
    }

    // Looks for each value of `all_keys` as plain text in everything sent and logged so far, so
    // call it after the starts under test. On failure it prints the whole text that was searched.
    void expect_no_key_anywhere() {
        const std::string events = all_event_text();
        const std::string log = all_log_text();
        for (const auto& [name, value] : all_keys.items()) {
            EXPECT_EQ(events.find(value.get<std::string>()), std::string::npos) << events;
            EXPECT_EQ(log.find(value.get<std::string>()), std::string::npos) << log;
        }
    }
};

} // namespace

TEST_F(StartUpTest, SocialStartInitialisesThenActivates) {
    world.create_object("Social").add_component<MyFacebookAnalytics>();
    EXPECT_EQ(transport->events,
              (Events{{"app_events", "start", "initialize", {}}, {"app_events", "activate", "", {}}}))
        << "the social client starts when the component is created, before any frame";
    EXPECT_EQ(world.log().recent(), (Lines{"Facebook SDK - Initialized"}));
}

TEST_F(StartUpTest, ASecondSocialStartOnlyActivates) {
    world.create_object("Social").add_component<MyFacebookAnalytics>();
    // Events and log lines of the first start are cleared, so what follows belongs to the second
    // component alone. The client itself stays initialised, which is why no second "initialize"
    // event or log line appears.
    transport->events.clear();
    world.log().take_recent();
    world.create_object("Again").add_component<MyFacebookAnalytics>();
    EXPECT_EQ(transport->events, (Events{{"app_events", "activate", "", {}}}));
    EXPECT_TRUE(world.log().recent().empty());
}

TEST_F(StartUpTest, ASocialStartThatIsNotDeliveredSaysSo) {
    // With the transport refusing, the start event is not delivered. The client then stays
    // uninitialised and the failure line is the only one logged.
    transport->refuse = true;
    world.create_object("Social").add_component<MyFacebookAnalytics>();
    EXPECT_EQ(world.log().recent(), (Lines{"Failed to Initialize the Facebook SDK"}));
    EXPECT_FALSE(engine::analytics().app_events().is_initialized());
}

TEST_F(StartUpTest, EveryServiceStartsWithItsKeysAndNoKeyLeaks) {
    // The fixture created the settings system before this file existed, so the file has to be
    // written before the first component starts and asks for its key.
    write_settings(all_keys);
    start_one<MyGameAnalytics>();
    start_one<MyAppsFlyer>();
    start_one<MyFlurry>();
    world.create_object("Social").add_component<MyFacebookAnalytics>();

    engine::AnalyticsServices& services = engine::analytics();
    EXPECT_TRUE(services.game_analytics().initialized());
    EXPECT_TRUE(services.attribution().started());
    EXPECT_TRUE(services.agent().started());
    EXPECT_TRUE(services.app_events().is_initialized());
    // The indexes into the event list below follow the order of the starts above: attribution
    // comes second, after game analytics, and the agent's events come next. Changing that order
    // means changing the indexes.
    EXPECT_EQ(
        transport->events[1],
        (AnalyticsEvent{"attribution",
                        "start",
                        "init",
                        {{"debug", true}, {"callbackObject", std::string("AppsFlyerTrackerCallbacks")}}}));
    EXPECT_EQ(world.log().recent(),
              (Lines{"AgentVersion: 1", "ReleaseVersion: 1.0.0", "Agent test event agent_check: recorded",
                     "Facebook SDK - Initialized"}));
    EXPECT_EQ(transport->events[3], (AnalyticsEvent{"agent", "event", "agent_check", {}}));
    EXPECT_EQ(transport->events[4], (AnalyticsEvent{"agent", "timed_event_end", "session_length", {}}));
    expect_no_key_anywhere();
}

TEST_F(StartUpTest, AMissingKeyIsNamedWithoutAnyValueAndLeavesTheClientOff) {
    nlohmann::json partial = all_keys;
    // One key is taken from each of the three clients. The game key and the package name stay in
    // the file, which shows that part of a client's keys is not enough to start it.
    partial.erase("REBOUND_ATTRIBUTION_DEV_KEY");
    partial.erase("REBOUND_GAME_ANALYTICS_SECRET_KEY");
    partial.erase("REBOUND_AGENT_ANDROID_API_KEY");
    write_settings(partial);
    start_one<MyGameAnalytics>();
    start_one<MyAppsFlyer>();
    start_one<MyFlurry>();

    // The messages quote the full path of the settings file, which differs from run to run, so the
    // expected lines are put together from it.
    const std::string file = folder.file("settings.json");
    EXPECT_EQ(
        world.log().recent(),
        (Lines{"MyGameAnalytics: secret key is missing: set REBOUND_GAME_ANALYTICS_SECRET_KEY in the "
               "environment or in " +
                   file + "; game analytics stays off",
               "MyAppsFlyer: DevKey is missing: set REBOUND_ATTRIBUTION_DEV_KEY in the environment or in " +
                   file + "; attribution stays off",
               "MyFlurry: FLURRY_ANDROID_API_KEY is missing: set REBOUND_AGENT_ANDROID_API_KEY in the "
               "environment or in " +
                   file + "; the analytics agent stays off"}));
    EXPECT_TRUE(transport->events.empty());
    EXPECT_FALSE(engine::analytics().game_analytics().initialized());
    EXPECT_FALSE(engine::analytics().attribution().started());
    EXPECT_FALSE(engine::analytics().agent().started());
    expect_no_key_anywhere();
}

TEST_F(StartUpTest, AKeyFromTheEnvironmentWorksWithoutAFile) {
    // The variable belongs to the whole process, so it is removed right after the start that reads
    // it; left set, it would supply the key the missing-key test expects to be absent. No settings
    // file is written here.
    setenv("REBOUND_AGENT_ANDROID_API_KEY", "ENVKEY4455", 1);
    start_one<MyFlurry>();
    unsetenv("REBOUND_AGENT_ANDROID_API_KEY");
    EXPECT_TRUE(engine::analytics().agent().started());
    EXPECT_EQ(all_log_text().find("ENVKEY4455"), std::string::npos);
}
