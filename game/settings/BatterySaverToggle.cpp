/*
 * Flips the stored battery saver setting on a button press and rewrites the caption from the
 * stored value, at start and after each press.
 */
#include "game/settings/BatterySaverToggle.hpp"

#include "game/settings/PlayerSettings.hpp"
#include "platform/core/Registry.hpp"
#include "platform/ui/Text.hpp"

void BatterySaverToggle::reflect(engine::Reflector& r) {
    r.field("label", label, "shows \"BATTERY SAVER: ON\" or \"BATTERY SAVER: OFF\"");
}

void BatterySaverToggle::start() {
    show_state();
}

void BatterySaverToggle::show_state() {
    if (label)
        label->text = player_settings::is_on(world(), player_settings::battery_saver_key)
                          ? "BATTERY SAVER: ON"
                          : "BATTERY SAVER: OFF";
}

void BatterySaverToggle::ToggleBatterySaver() {
    // The new value derives from the stored setting, not from the caption. An absent key reads as
    // off, so the first press stores on; set also reapplies the sound and vibration settings.
    player_settings::set(world(), player_settings::battery_saver_key,
                         !player_settings::is_on(world(), player_settings::battery_saver_key));
    show_state();
}

void register_battery_saver_toggle(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<BatterySaverToggle>();
    methods.add<BatterySaverToggle>(
        "ToggleBatterySaver", {},
        [](BatterySaverToggle& toggle, std::span<const engine::BindingArg>) { toggle.ToggleBatterySaver(); });
}
