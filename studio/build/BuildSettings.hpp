#pragma once
// Build define switches: for each mobile platform one switch per service, turned into the platform's list
// of build define symbols ("A;B;FLAG_GA;"). The tool that reads a platform's current list and writes the
// result back calls GenerateDefine_iOS / GenerateDefine_Android; `rebound defines` is that tool on the
// command line.
//
// Only whole symbols are ours: a symbol is the text between two ";" (or an end of the list), so a foreign
// define that merely contains one of our symbols ("FLAG_FAST") keeps its name.

#include "platform/core/World.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Morvane::Scripts {

class BuildSettings : public engine::Component {
public:
    static constexpr std::string_view type_name = "BuildSettings";

    enum class Platform { iOS, Android };

    // The master switches are for the tool that applies the result; the generators do not read them.
    bool iOs = false;
    bool iOsFaceboook = false;
    bool iOsGameAnalytics = false;
    bool iOsAppsFlyer = false;
    bool iOsFlurry = false;
    bool iOsTenjin = false;
    bool iOsIronSource = false;
    bool android = false;
    bool androidFaceboook = false;
    bool androidGameAnalytics = false;
    bool androidAppsFlyer = false;
    bool androidFlurry = false;
    bool androidTenjin = false;
    bool androidIronSource = false;

    // The new define list of the platform from its current list `value`: every other symbol kept in its
    // order, then the symbols switched on, each followed by ";". Logs the symbols switched on.
    std::string GenerateDefine_iOS(std::string value);
    std::string GenerateDefine_Android(std::string value);

    // The six service symbols, in switch order.
    static std::span<const std::string_view> symbols();
    // Turns on the switch of `symbol` ("FLAG_GA") for `platform`; false for a symbol that is not ours.
    bool switch_on(Platform platform, std::string_view symbol);

    void reflect(engine::Reflector& r) override;

private:
    static constexpr std::string_view FLAG_FACEBOOK = "FLAG_FA";
    static constexpr std::string_view FLAG_GAME_ANALYTICS = "FLAG_GA";
    static constexpr std::string_view FLAG_APPS_FLYER = "FLAG_AF";
    static constexpr std::string_view FLAG_FLURRY = "FLAG_FlURRY";
    static constexpr std::string_view FLAG_TENJIN = "FLAG_TENJIN";
    static constexpr std::string_view FLAG_IRON_SOURCE = "FLAG_IRONSOURCE";
    static constexpr std::array<std::string_view, 6> all_symbols{
        FLAG_FACEBOOK, FLAG_GAME_ANALYTICS, FLAG_APPS_FLYER, FLAG_FLURRY, FLAG_TENJIN, FLAG_IRON_SOURCE};

    std::string ClearOldDefines(std::string value);
    static std::string RemoveKey(std::string value, std::string_view key);
    static std::string RemoveGarbage(std::string value);
    std::string GenerateDefines_iOS();
    std::string GenerateDefines_Android();

    std::string generate_define(std::string value, const std::string& enabled);
    // The six service switches of a platform, in symbol order.
    std::array<bool*, 6> switches(Platform platform);
    std::string symbols_on(Platform platform);
};

} // namespace Morvane::Scripts
