#pragma once
// Registers the studio's component classes, so scene files can name them.

namespace engine {
class ComponentRegistry;
class MethodRegistry;
class FieldNotes;
} // namespace engine

namespace Morvane {

void register_studio_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
// Notes on their fields, for the component reference.
void register_studio_field_notes(engine::FieldNotes& notes);

} // namespace Morvane
