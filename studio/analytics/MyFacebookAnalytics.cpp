/*
 * Activates the app-event client in awake() if it is already initialised; otherwise starts it and
 * leaves the activation to InitCallback().
 */
#include "studio/analytics/MyFacebookAnalytics.hpp"

#include "platform/services/Analytics.hpp"

namespace Morvane::Scripts::CurrentAPIs {

void MyFacebookAnalytics::awake() {
    engine::AppEventsClient& client = engine::analytics().app_events();
    if (client.is_initialized()) {
        client.activate_app();
        return;
    }
    // A client answering over the network could answer after this component is gone.
    client.init([self = engine::Ref<MyFacebookAnalytics>(this)] {
        if (self)
            self->InitCallback();
    });
}

void MyFacebookAnalytics::InitCallback() {
    engine::AppEventsClient& client = engine::analytics().app_events();
    // The callback carries no result, so success is read from the client itself. It is activated
    // only once it reports being initialised.
    if (client.is_initialized()) {
        client.activate_app();
        log("Facebook SDK - Initialized");
    } else {
        log("Failed to Initialize the Facebook SDK");
    }
}

void MyFacebookAnalytics::reflect(engine::Reflector&) {}

} // namespace Morvane::Scripts::CurrentAPIs
