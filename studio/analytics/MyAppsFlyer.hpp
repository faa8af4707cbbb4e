#pragma once
// Starts the attribution client before its first frame, in debug mode, with its developer key and the
// store package name as app id. The fields name the settings that hold those values (environment or
// settings file); the values never appear in a scene, a dump or a log. Without either value the client
// stays off, after a line saying which is missing.

#include "platform/core/World.hpp"

#include <string>
#include <string_view>

namespace Morvane::CurrentAPIs {

class MyAppsFlyer : public engine::Component {
public:
    static constexpr std::string_view type_name = "MyAppsFlyer";
    // The scene object the attribution client's answers are addressed to.
    static constexpr std::string_view callback_object = "AppsFlyerTrackerCallbacks";

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    std::string DevKey = "REBOUND_ATTRIBUTION_DEV_KEY";                        // developer key, 22 characters
    std::string AppId_iOS = "REBOUND_ATTRIBUTION_IOS_APP_ID";                  // not read by this start-up
    std::string GooglePlayPackageName = "REBOUND_ATTRIBUTION_ANDROID_PACKAGE"; // passed as the app id
};

} // namespace Morvane::CurrentAPIs
