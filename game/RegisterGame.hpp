#pragma once
// Registers the game's component classes and the methods scene controls bind to ("onClick" calls).

namespace engine {
class ComponentRegistry;
class MethodRegistry;
} // namespace engine

void register_game_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
