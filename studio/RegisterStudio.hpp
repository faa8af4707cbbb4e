#pragma once
// Registers the studio's component classes, so scene files can name them.

namespace engine {
class ComponentRegistry;
class MethodRegistry;
} // namespace engine

namespace Morvane {

void register_studio_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods);

} // namespace Morvane
