#pragma once
// The engine's own components that data files may name: the camera, the renderers and particle effects,
// the animator, and the UI elements. The data layer calls this once at start-up, beside the other
// layers' register functions.

namespace engine {

class ComponentRegistry;

void register_builtin_components(ComponentRegistry& registry);

} // namespace engine
