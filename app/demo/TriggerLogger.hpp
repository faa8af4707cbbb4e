#pragma once
// Demo: writes one log line ("<the other object's name> <message>") each time a collider enters this
// object's trigger volume, and shows the count on a label.

#include "platform/core/Component.hpp"

#include <string>

namespace engine {
class ComponentRegistry;
class MethodRegistry;
class FieldNotes;
class Text;
} // namespace engine

class TriggerLogger : public engine::Component {
public:
    static constexpr std::string_view type_name = "TriggerLogger";

    std::string message = "entered the trigger"; // follows the entering object's name in the log line
    engine::Text* label = nullptr;               // shows "<message>: N" when set
    int entries = 0;                             // entries so far

    void reflect(engine::Reflector& r) override;

protected:
    void on_trigger_enter(engine::Collider& other) override;
};

// The demo scene's components (this one, ClickCounter and PathRecorder) and their bound methods.
void register_demo_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
void register_demo_field_notes(engine::FieldNotes& notes);
