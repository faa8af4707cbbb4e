/*
 * Shows and hides the settings panel and its reset question, and flips the sound, music and
 * vibration settings in the store. A click reaches a method by the name bound at the end; a toggle
 * flips its key and then rewrites the labels from the store. A reset takes two steps: AskReset
 * only puts up the question, and ConfirmReset does the clearing.
 */
#include "game/settings/SettingsPanel.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/settings/PlayerSettings.hpp"
#include "game/settings/SettingToggle.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"

using game::show;

namespace {

void label(engine::Text* text, std::string_view name, bool on) {
    // A scene may leave a label out; its setting still flips.
    if (text)
        text->text = std::string(name) + (on ? ": ON" : ": OFF");
}

// An absent key is read as its default first: with nothing stored, music reads as on, so the first
// flip stores off.
void flip(engine::World& world, std::string_view key) {
    player_settings::set(world, key, !player_settings::is_on(world, key));
}

} // namespace

void SettingsPanel::reflect(engine::Reflector& r) {
    r.field("panel", panel, "the settings panel, hidden until OpenSettings");
    r.field("confirm", confirm, "the reset question, hidden until AskReset");
    r.field("effectsLabel", effectsLabel, "shows \"SOUND: ON\" or \"SOUND: OFF\"");
    r.field("musicLabel", musicLabel, "shows \"MUSIC: ON\" or \"MUSIC: OFF\"");
    r.field("vibrationLabel", vibrationLabel, "shows \"VIBRATION: ON\" or \"VIBRATION: OFF\"");
    r.field("reloadAfterReset", reloadAfterReset,
            "a confirmed reset loads the scene again (set in play, so the tutorial starts now)");
}

void SettingsPanel::start() {
    show_state();
}

void SettingsPanel::show_state() {
    label(effectsLabel, "SOUND", player_settings::is_on(world(), player_settings::effects_key));
    label(musicLabel, "MUSIC", player_settings::is_on(world(), player_settings::music_key));
    label(vibrationLabel, "VIBRATION", player_settings::is_on(world(), player_settings::vibration_key));
}

void SettingsPanel::OpenSettings() {
    // Something else may have written the store since the labels were last set, so they are read
    // again before the panel shows.
    show_state();
    show(confirm, false);
    show(panel, true);
}

void SettingsPanel::CloseSettings() {
    // The question is an object of its own that need not sit under the panel, so hiding the panel
    // alone could leave it up.
    show(confirm, false);
    show(panel, false);
}

void SettingsPanel::ToggleEffects() {
    flip(world(), player_settings::effects_key);
    show_state();
}

void SettingsPanel::ToggleMusic() {
    flip(world(), player_settings::music_key);
    show_state();
}

void SettingsPanel::ToggleVibration() {
    flip(world(), player_settings::vibration_key);
    show_state();
}

void SettingsPanel::AskReset() {
    show(confirm, true);
}

void SettingsPanel::CancelReset() {
    show(confirm, false);
}

void SettingsPanel::ConfirmReset() {
    player_settings::reset_progress(world());
    log("Settings: progress reset; the tutorial comes first again");
    CloseSettings();
    // Asked for after the reset, so the scene starts again on cleared progress.
    if (reloadAfterReset)
        world().request_scene_load(world().scene_name());
}

void register_settings_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<SettingsPanel>();
    components.add<SettingToggle>();
    register_setting_toggle(methods);
    // The name is what the data's "call" must spell; the wrapper drops the binding arguments, as
    // these methods take none.
    const auto bind = [&methods](const char* name, void (SettingsPanel::*call)()) {
        methods.add<SettingsPanel>(
            name, {}, [call](SettingsPanel& panel, std::span<const engine::BindingArg>) { (panel.*call)(); });
    };
    bind("OpenSettings", &SettingsPanel::OpenSettings);
    bind("CloseSettings", &SettingsPanel::CloseSettings);
    bind("ToggleEffects", &SettingsPanel::ToggleEffects);
    bind("ToggleMusic", &SettingsPanel::ToggleMusic);
    bind("ToggleVibration", &SettingsPanel::ToggleVibration);
    bind("AskReset", &SettingsPanel::AskReset);
    bind("ConfirmReset", &SettingsPanel::ConfirmReset);
    bind("CancelReset", &SettingsPanel::CancelReset);
}
