#pragma once
// Demo: writes one log line ("<the other object's name> <message>") each time a collider enters this
// object's trigger volume, and shows the count on a label.

#include "platform/core/Component.hpp"

#include <string>

namespace engine {
class ComponentRegistry;
class MethodRegistry;
class Text;
} // namespace engine

class TriggerLogger : public engine::Component {
public:
    static constexpr std::string_view type_name = "TriggerLogger";

    std::string message = "entered the trigger";
    engine::Text* label = nullptr;
    int entries = 0;

    void reflect(engine::Reflector& r) override;

protected:
    void on_trigger_enter(engine::Collider& other) override;
};

// The demo scene's components (this one, ClickCounter and PathRecorder) and their bound methods.
void register_demo_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
