#pragma once
// Keeps its object alive through scene loads, from the moment the component exists. The engine keeps
// whole trees: on a child, the child's root (and everything under it) is kept.

#include "platform/core/World.hpp"

#include <string_view>

namespace Morvane::Scripts {

class DontDestroyOnLoad : public engine::Component {
public:
    static constexpr std::string_view type_name = "DontDestroyOnLoad";

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
};

} // namespace Morvane::Scripts
