/*
 * Checks which events each call of the static analytics facade sends, and in what order. The
 * facade reaches the program-wide clients, which the base fixture has pointed at an in-memory
 * transport, and the tests compare that transport's whole event list. One fixture starts the
 * clients first; the other leaves them off to show what still gets through.
 */
#include "studio/analytics/MyAnalytics.hpp"

#include "AnalyticsFixture.hpp"

using engine::AnalyticsEvent;
using Morvane::Scripts::CurrentAPIs::MyAnalytics;
using Events = std::vector<AnalyticsEvent>;

namespace {

using FacadeWithClientsOff = test::AnalyticsFixture;

// The facade with every client started; `transport` then holds only what the facade sends.
class MyAnalyticsTest : public test::AnalyticsFixture {
protected:
    // Clients that are off drop their events, so each is started here with dummy keys. Starting
    // sends events of its own, hence the clear at the end: the tests compare the complete list and
    // would otherwise see those too.
    MyAnalyticsTest() {
        engine::AnalyticsServices& services = engine::analytics();
        services.game_analytics().configure({"g", "s"});
        services.game_analytics().initialize();
        services.app_events().init(nullptr);
        services.attribution().set_app_id("id");
        services.attribution().init("key", "Callbacks");
        transport->events.clear();
    }
};

// Sent last by both a win and a failure. The value is the string "1", and an integer 1 would not
// match.
const AnalyticsEvent impression{
    "attribution", "rich_event", "af_fakeImpression", {{"imp", std::string("1")}}};

AnalyticsEvent app_event(const char* name) {
    return {"app_events", "app_event", name, {}};
}

} // namespace

// The progression name here is "Level 12" with a space, while the win and fail events use
// "Level12". The start event carries no score, and no impression follows it.
TEST_F(MyAnalyticsTest, LevelStartUsesTheSpacedNameAndNoAttribution) {
    MyAnalytics::LevelStart(12);
    EXPECT_EQ(transport->events,
              (Events{
                  {"custom", "event", "Level Start", {{"Id", std::int64_t{12}}}},
                  app_event("game_start"),
                  {"game_analytics", "progression", "Level 12", {{"status", std::string("start")}}},
              }));
}

TEST_F(MyAnalyticsTest, LevelWinUsesTheJoinedNameWithTheScore) {
    MyAnalytics::LevelWin(12, 3);
    EXPECT_EQ(transport->events, (Events{
                                     {"custom", "event", "Level Finished", {{"Id", std::int64_t{12}}}},
                                     app_event("game_end"),
                                     {"game_analytics",
                                      "progression",
                                      "Level12",
                                      {{"status", std::string("complete")}, {"score", std::int64_t{3}}}},
                                     impression,
                                 }));
}

// The id goes into the name as it is, so -4 gives "Level-4", and a score of 0 is still sent.
TEST_F(MyAnalyticsTest, LevelFailedSendsTheSameImpressionAsAWin) {
    MyAnalytics::LevelFailed(-4, 0);
    EXPECT_EQ(transport->events, (Events{
                                     {"custom", "event", "Level Failed", {{"Id", std::int64_t{-4}}}},
                                     app_event("game_end"),
                                     {"game_analytics",
                                      "progression",
                                      "Level-4",
                                      {{"status", std::string("fail")}, {"score", std::int64_t{0}}}},
                                     impression,
                                 }));
}

// Six calls give four events: NewHighScore and RateClick send nothing. The rewarded flag becomes
// part of the event name, spelled "False" or "True" with a capital.
TEST_F(MyAnalyticsTest, AdEventsAreAppEvents) {
    MyAnalytics::OnAdsShowRewarded(false);
    MyAnalytics::OnAdsShowRewarded(true);
    MyAnalytics::OnAdsShowInterstitial();
    MyAnalytics::OnAdsShowBanner();
    MyAnalytics::NewHighScore(100);
    MyAnalytics::RateClick();
    EXPECT_EQ(transport->events,
              (Events{app_event("rewarded_shown: False"), app_event("rewarded_shown: True"),
                      app_event("ad_shown_interstitial"), app_event("banner_shown")}));
}

TEST_F(FacadeWithClientsOff, DropsTheEventsOfClientsThatAreOff) {
    MyAnalytics::LevelWin(1, 1);
    // With the clients on, a win sends four events; here the app event, the progression and the
    // impression are dropped.
    EXPECT_EQ(transport->events, (Events{{"custom", "event", "Level Finished", {{"Id", std::int64_t{1}}}}}))
        << "only the engine's own analytics needs no start-up";
}
