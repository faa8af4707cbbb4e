#pragma once
// The settings panel of a scene: shows and hides `panel`, flips the player's settings (sound effects,
// music, vibration) with the labels saying their state, and resets the saved progress after asking
// first on `confirm`. Its buttons bind to these methods:
//   "onClick": [{ "target": "UI/Settings", "call": "ToggleMusic" }]
// Keep the component on an object that stays active; the panels it shows are its children or anywhere
// in the scene.

#include "platform/core/Component.hpp"

#include <string>

namespace engine {
class ComponentRegistry;
class GameObject;
class MethodRegistry;
class Text;
} // namespace engine

class SettingsPanel : public engine::Component {
public:
    static constexpr std::string_view type_name = "SettingsPanel";

    engine::GameObject* panel = nullptr;   // the panel itself, hidden until OpenSettings
    engine::GameObject* confirm = nullptr; // the "reset progress?" question, hidden until AskReset
    engine::Text* effectsLabel = nullptr;  // "SOUND: ON" / "SOUND: OFF"
    engine::Text* musicLabel = nullptr;    // "MUSIC: ON" / "MUSIC: OFF"
    engine::Text* vibrationLabel = nullptr;
    bool reloadAfterReset = false; // a reset loads the scene again (in play, so the tutorial starts now)

    void OpenSettings();
    void CloseSettings();
    void ToggleEffects();
    void ToggleMusic();
    void ToggleVibration();
    void AskReset();
    void ConfirmReset();
    void CancelReset();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    void show_state();
};

void register_settings_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
