/*
 * Flips one stored on/off setting at a click and writes its label. Both the flip and the label ask
 * the store anew, so no copy of the state is kept here that could fall behind it.
 */
#include "game/settings/SettingToggle.hpp"

#include "game/settings/PlayerSettings.hpp"
#include "platform/core/Registry.hpp"
#include "platform/ui/Text.hpp"

void SettingToggle::reflect(engine::Reflector& r) {
    r.field("key", key, "the store key it flips (absent: on)");
    r.field("name", name, "what its label calls the setting: NAME: ON / NAME: OFF");
    r.field("label", label, "the label that says the setting's state");
}

// Shown with its panel: the label reads what the store holds now.
void SettingToggle::on_enable() {
    show_state();
}

void SettingToggle::Toggle() {
    if (key.empty())
        return;
    player_settings::set(world(), key, !player_settings::is_on(world(), key));
    show_state();
}

void SettingToggle::show_state() {
    // A toggle without a key keeps whatever text its label has.
    if (label && !key.empty())
        label->text = name + (player_settings::is_on(world(), key) ? ": ON" : ": OFF");
}

void register_setting_toggle(engine::MethodRegistry& methods) {
    methods.add<SettingToggle>(
        "Toggle", {}, [](SettingToggle& toggle, std::span<const engine::BindingArg>) { toggle.Toggle(); });
}
