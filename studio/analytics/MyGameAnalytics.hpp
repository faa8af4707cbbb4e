#pragma once
// Starts the game-analytics client before its first frame. Its two keys come from the settings named
// below (environment or settings file); without both it logs which is missing and the client stays off.

#include "platform/core/World.hpp"

#include <string_view>

class MyGameAnalytics : public engine::Component {
public:
    static constexpr std::string_view type_name = "MyGameAnalytics";
    static constexpr std::string_view game_key_setting = "REBOUND_GAME_ANALYTICS_GAME_KEY";
    static constexpr std::string_view secret_key_setting = "REBOUND_GAME_ANALYTICS_SECRET_KEY";

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
};
