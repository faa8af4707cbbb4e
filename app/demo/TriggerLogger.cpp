/*
 * Counts and logs the colliders entering a trigger, and registers the demo's components with the
 * engine.
 */
#include "app/demo/TriggerLogger.hpp"

#include "app/demo/ClickCounter.hpp"
#include "app/demo/PathRecorder.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Registry.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Text.hpp"

void TriggerLogger::reflect(engine::Reflector& r) {
    r.field("message", message, "follows the entering object's name in the log line at each trigger entry");
    r.field("label", label, "shows \"<message>: N\" when set");
    r.field("entries", entries, engine::Access::State, "entries so far");
}

void TriggerLogger::on_trigger_enter(engine::Collider& other) {
    // Raised before the label is written, so the first entry shows as 1.
    ++entries;
    log(other.game_object().name() + " " + message);
    if (label)
        label->text = message + ": " + std::to_string(entries);
}

void register_demo_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<TriggerLogger>();
    components.add<ClickCounter>();
    components.add<PathRecorder>();
    // Makes Press callable by name from scene data; the empty list declares no arguments, and the
    // lambda ignores the span it is handed.
    methods.add<ClickCounter>(
        "Press", {}, [](ClickCounter& counter, std::span<const engine::BindingArg>) { counter.Press(); });
}
