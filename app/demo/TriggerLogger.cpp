/*
 * Counts and logs what enters a trigger, and registers the three demo components with the engine:
 * their types, the one method that bindings may call, and the notes on their fields.
 */
#include "app/demo/TriggerLogger.hpp"

#include "app/demo/ClickCounter.hpp"
#include "app/demo/PathRecorder.hpp"
#include "platform/core/FieldNotes.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Registry.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Text.hpp"

void TriggerLogger::reflect(engine::Reflector& r) {
    r.field("message", message);
    r.field("label", label);
    r.field("entries", entries, engine::Access::State);
}

void TriggerLogger::on_trigger_enter(engine::Collider& other) {
    ++entries;
    log(other.game_object().name() + " " + message);
    if (label)
        label->text = message + ": " + std::to_string(entries);
}

void register_demo_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<TriggerLogger>();
    components.add<ClickCounter>();
    components.add<PathRecorder>();
    // Press takes no arguments, so its parameter list is empty and the wrapper ignores the span it
    // is handed.
    methods.add<ClickCounter>(
        "Press", {}, [](ClickCounter& counter, std::span<const engine::BindingArg>) { counter.Press(); });
}

void register_demo_field_notes(engine::FieldNotes& notes) {
    // The type and field names repeat those in type_name and reflect(), so a rename has to be made
    // in both places.
    notes.add("ClickCounter", {{"label", "label showing the count"}, {"caption", "text before the count"}});
    notes.add("TriggerLogger",
              {{"message", "log line at each trigger entry"}, {"label", "label showing the entries"}});
    notes.add("PathRecorder", {{"interval", "game seconds between recorded positions"}});
}
