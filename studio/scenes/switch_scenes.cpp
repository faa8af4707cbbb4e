/*
 * Connects a button's click to a scene load request; start() attaches the listener and
 * load_scene() checks the name.
 */
#include "studio/scenes/switch_scenes.hpp"

#include "platform/data/Assets.hpp"
#include "platform/ui/Button.hpp"

void switch_scenes::start() {
    engine::Button* button = get_component<engine::Button>();
    if (!button || sceneName.empty())
        return;
    // The button may outlive this component.
    button->add_listener([self = engine::Ref<switch_scenes>(this)] {
        // The Ref tests false once the component is gone, so a late click does nothing.
        if (self)
            self->load_scene();
    });
}

void switch_scenes::load_scene() {
    // A returned text is the reason for refusal; no value means the name may be requested.
    if (const std::optional<std::string> bad = engine::Assets::bad_scene_name(sceneName)) {
        log("switch_scenes on " + game_object().path() + ": " + *bad + "; nothing loaded");
        return;
    }
    world().request_scene_load(sceneName);
}

void switch_scenes::reflect(engine::Reflector& r) {
    r.field("sceneName", sceneName,
            "scene its button loads: a plain name of the build's scenes (assets/scenes/NAME.json)");
}
