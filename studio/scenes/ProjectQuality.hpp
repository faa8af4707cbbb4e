#pragma once
// A marker component of the studio's project set-up scenes; it has no fields and does nothing.

#include "platform/core/World.hpp"

#include <string_view>

namespace Morvane {

class ProjectQuality : public engine::Component {
public:
    static constexpr std::string_view type_name = "ProjectQuality";

    void reflect(engine::Reflector& r) override;
};

} // namespace Morvane
