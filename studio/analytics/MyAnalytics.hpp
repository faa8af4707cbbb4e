#pragma once
// The studio's analytics facade: one call per game moment, reported to every service at once. Static,
// stateless; the clients it reports to are the program's (engine::analytics()), and a client that is off
// drops what it is given. No part of the game calls it yet.

#include "platform/core/World.hpp"

#include <string_view>

namespace Morvane::Scripts::CurrentAPIs {

class MyAnalytics : public engine::Component {
public:
    static constexpr std::string_view type_name = "MyAnalytics";

    // Custom event "Level Start" {Id}, app event "game_start", progression start "Level N" (with a space).
    static void LevelStart(int currentLevel);
    // Custom event "Level Failed" {Id}, app event "game_end", progression fail "LevelN" with the score,
    // attribution rich event "af_fakeImpression" {imp: "1"}.
    static void LevelFailed(int currentLevel, int score);
    // As LevelFailed, with custom event "Level Finished" and progression complete.
    static void LevelWin(int currentLevel, int score);
    static void OnAdsShowInterstitial();
    static void OnAdsShowBanner();
    // App event "rewarded_shown: True" or "rewarded_shown: False".
    static void OnAdsShowRewarded(bool finished);
    // No service takes high scores or rate clicks: these report nothing.
    static void NewHighScore(int value);
    static void RateClick();

    void reflect(engine::Reflector& r) override;

private:
    static void level_ended(int currentLevel, int score, const char* custom_event, bool won);
};

} // namespace Morvane::Scripts::CurrentAPIs
