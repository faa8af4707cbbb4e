/*
 * Fills the component and method registries from each part of the program in turn, and adds the
 * game's file rules. register_all_components does this once for the program's own registries.
 */
#include "app/Registration.hpp"

#include "app/demo/ClickCounter.hpp"
#include "app/demo/TriggerLogger.hpp"
#include "game/RegisterGame.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/looks/LookRules.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/FileRules.hpp"
#include "platform/graphics/Builtins.hpp"
#include "platform/physics/RegisterPhysics.hpp"
#include "studio/RegisterStudio.hpp"

void register_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    engine::register_builtin_components(components);
    engine::register_physics_components(components);
    register_game_components(components, methods);
    // The file rules go into the program's one set even when the caller passes registries of its
    // own.
    register_level_rules(engine::file_rules());
    register_look_rules(engine::file_rules());
    Morvane::register_studio_components(components, methods);
    register_demo_components(components, methods);
}

void register_all_components() {
    static bool done = false; // the registries are the program's; fill them once
    if (done)
        return;
    // Set before the registering, so a nested call would return at once.
    done = true;
    register_components(engine::component_registry(), engine::method_registry());
}
