/*
 * Reports level and advert moments to the analytics clients, fetched through engine::analytics()
 * on each call. LevelStart() reports directly, while LevelFailed() and LevelWin() differ only in
 * the event name and the won flag they hand to level_ended().
 */
#include "studio/analytics/MyAnalytics.hpp"

#include "platform/services/Analytics.hpp"

#include <string>

namespace Morvane::Scripts::CurrentAPIs {

namespace {

std::vector<engine::AnalyticsParameter> level_id(int currentLevel) {
    // The id goes out as a 64-bit integer whatever the width of int.
    return {{"Id", std::int64_t{currentLevel}}};
}

void impression() {
    engine::analytics().attribution().send_rich_event("af_fakeImpression", {{"imp", "1"}});
}

} // namespace

void MyAnalytics::LevelStart(int currentLevel) {
    engine::AnalyticsServices& services = engine::analytics();
    services.custom_events().custom_event("Level Start", level_id(currentLevel));
    services.app_events().log_app_event("game_start");
    services.game_analytics().add_progression_event(engine::ProgressionStatus::Start,
                                                    "Level " + std::to_string(currentLevel));
}

void MyAnalytics::LevelFailed(int currentLevel, int score) {
    level_ended(currentLevel, score, "Level Failed", false);
}

void MyAnalytics::LevelWin(int currentLevel, int score) {
    level_ended(currentLevel, score, "Level Finished", true);
}

// The service sees the start as "Level 7" and the end as "Level7"; the two forms are what it has always
// been sent, so its reports keep matching.
void MyAnalytics::level_ended(int currentLevel, int score, const char* custom_event, bool won) {
    engine::AnalyticsServices& services = engine::analytics();
    services.custom_events().custom_event(custom_event, level_id(currentLevel));
    services.app_events().log_app_event("game_end");
    // The same flag does not choose the custom event's name, so a caller must pass a name and a
    // flag that agree.
    services.game_analytics().add_progression_event(won ? engine::ProgressionStatus::Complete
                                                        : engine::ProgressionStatus::Fail,
                                                    "Level" + std::to_string(currentLevel), score);
    // Sent after every ended level, won or lost, but not on a start.
    impression();
}

void MyAnalytics::OnAdsShowInterstitial() {
    engine::analytics().app_events().log_app_event("ad_shown_interstitial");
}

void MyAnalytics::OnAdsShowBanner() {
    engine::analytics().app_events().log_app_event("banner_shown");
}

void MyAnalytics::OnAdsShowRewarded(bool finished) {
    // The std::string comes first because two character pointers cannot be added. The inner
    // parentheses are needed as + binds tighter than the conditional operator.
    engine::analytics().app_events().log_app_event(std::string("rewarded_shown: ") +
                                                   (finished ? "True" : "False"));
}

void MyAnalytics::NewHighScore(int) {}

void MyAnalytics::RateClick() {}

// The class has no data members, so there is nothing to hand over.
void MyAnalytics::reflect(engine::Reflector&) {}

} // namespace Morvane::Scripts::CurrentAPIs
