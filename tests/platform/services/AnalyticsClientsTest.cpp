/*
 * Drives the analytics clients against a transport that keeps events in memory, and checks when a
 * client counts as started and exactly what it sends. The fixture joins services and transport
 * through a scope; each test then calls the clients and reads transport->events. A client has to
 * be started with success before its events are accepted, and a transport set to refuse makes that
 * start fail.
 */
#include "platform/services/Analytics.hpp"
#include "platform/services/MemoryTransport.hpp"

#include <gtest/gtest.h>

using engine::AgentEventStatus;
using engine::AnalyticsEvent;
using engine::ProgressionStatus;

namespace {

class AnalyticsClientsTest : public ::testing::Test {
protected:
    // Shared so that the test keeps its own hold on the transport and can still read the events
    // after the services have been reset.
    std::shared_ptr<engine::MemoryTransport> transport = std::make_shared<engine::MemoryTransport>();
    engine::AnalyticsServices services;
    // Declared after the two members it is built from. Members are destroyed in reverse order, so
    // the scope ends while both still exist.
    engine::AnalyticsScope scope{services, transport};
};

} // namespace

TEST_F(AnalyticsClientsTest, ClientsThatNeedKeysStayOffWithoutThem) {
    EXPECT_FALSE(services.game_analytics().initialize());
    services.game_analytics().configure({"game", ""});
    EXPECT_FALSE(services.game_analytics().initialize());
    EXPECT_FALSE(services.game_analytics().add_progression_event(ProgressionStatus::Start, "Level 1"));

    services.attribution().set_app_id("");
    EXPECT_FALSE(services.attribution().init("dev-key", "Callbacks"));
    EXPECT_FALSE(services.attribution().send_rich_event("x", {}));

    EXPECT_FALSE(services.agent().build({}, ""));
    EXPECT_EQ(services.agent().log_event("x"), AgentEventStatus::NotStarted);

    // Covers all the calls above at once: neither a refused start nor an event sent after it may
    // leave a trace.
    EXPECT_TRUE(transport->events.empty());
}

TEST_F(AnalyticsClientsTest, StartedClientsSendWhatTheyWereToldAndNoKeys) {
    services.game_analytics().configure({"game-key-1", "secret-key-2"});
    ASSERT_TRUE(services.game_analytics().initialize());
    services.game_analytics().add_progression_event(ProgressionStatus::Fail, "Level7", 2);
    services.attribution().set_app_id("com.example.app-id-3");
    services.attribution().set_is_debug(true);
    ASSERT_TRUE(services.attribution().init("dev-key-4", "Callbacks"));
    ASSERT_TRUE(services.agent().build({true, true, engine::AgentLogLevel::Verbose}, "api-key-5"));
    EXPECT_EQ(services.agent().log_event("check"), AgentEventStatus::Recorded);

    // The comparison includes the order, which is the order of the calls. The configure and set
    // calls add no entry of their own; what they were told shows up only in the start event, as
    // with debug.
    const std::vector<AnalyticsEvent> expected{
        {"game_analytics", "start", "initialize", {}},
        {"game_analytics",
         "progression",
         "Level7",
         {{"status", std::string("fail")}, {"score", std::int64_t{2}}}},
        {"attribution", "start", "init", {{"debug", true}, {"callbackObject", std::string("Callbacks")}}},
        {"agent",
         "start",
         "session",
         {{"crashReporting", true},
          {"logging", true},
          {"logLevel", std::string("verbose")},
          {"agentVersion", std::int64_t{engine::AgentClient::agent_version}}}},
        {"agent", "event", "check", {}},
    };
    EXPECT_EQ(transport->events, expected);
    // Searching the finished JSON line covers every field at once, so a key would be found in a
    // name or parameter alike.
    for (const AnalyticsEvent& event : transport->events) {
        const std::string line = engine::to_json_line(event, 0);
        for (const char* secret : {"game-key-1", "secret-key-2", "app-id-3", "dev-key-4", "api-key-5"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_F(AnalyticsClientsTest, AppEventsNeedADeliveredStart) {
    transport->refuse = true;
    int answers = 0;
    services.app_events().init([&] { ++answers; });
    // The callback runs even though the start was refused. It says that the attempt is over, not
    // that it worked, so a caller has to ask is_initialized. A later init may try again.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(services.app_events().is_initialized());
    EXPECT_FALSE(services.app_events().activate_app());

    transport->refuse = false;
    services.app_events().init([&] { ++answers; });
    EXPECT_TRUE(services.app_events().is_initialized());
    EXPECT_TRUE(services.app_events().log_app_event("game_start"));
    EXPECT_EQ(transport->events.back(), (AnalyticsEvent{"app_events", "app_event", "game_start", {}}));
}

TEST_F(AnalyticsClientsTest, ResetTurnsEveryClientBackOffAndDropsTheTransport) {
    services.app_events().init(nullptr);
    services.agent().build({}, "key");
    ASSERT_TRUE(services.app_events().is_initialized());
    services.reset();
    EXPECT_FALSE(services.app_events().is_initialized());
    EXPECT_FALSE(services.agent().started());
    // Counted after the reset, so the events of the two starts do not matter and only a late send
    // could change the number.
    const std::size_t before = transport->events.size();
    EXPECT_FALSE(services.custom_events().custom_event("after reset"));
    EXPECT_EQ(transport->events.size(), before);
}
