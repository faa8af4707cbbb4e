#pragma once
// Starts the social network's app-event client as soon as the component exists (before any start()),
// or, when an earlier one already did, reports an app activation.

#include "platform/core/World.hpp"

#include <string_view>

namespace Morvane::Scripts::CurrentAPIs {

class MyFacebookAnalytics : public engine::Component {
public:
    static constexpr std::string_view type_name = "MyFacebookAnalytics";

    // The client's answer to its start: an activation and a line when it is initialised, a line when not.
    void InitCallback();

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
};

} // namespace Morvane::Scripts::CurrentAPIs
