#pragma once
// The one list of every class data files may name: the engine's built-ins and physics components, the
// game's, the studio's and the demo's, with the methods scene controls bind to.

namespace engine {
class ComponentRegistry;
class MethodRegistry;
} // namespace engine

// Registers every class into the given registries (a benchmark's or a test's own).
void register_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods);

// Fills the program's registries, once however often it is called.
void register_all_components();
