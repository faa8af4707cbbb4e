#pragma once
// Pushes its object's rigid body with `force` (newtons, world axes) on every physics step in which the body
// is dynamic; a kinematic body, or an object without one, feels nothing. The force may be changed at any
// time; the next step uses the new value.

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <string_view>

namespace engine {

class ConstantForce : public Component {
public:
    static constexpr std::string_view type_name = "ConstantForce";

    glm::vec3 force{0.0f};

    void reflect(Reflector& r) override;

protected:
    void on_enable() override;
    void on_disable() override;
};

} // namespace engine
