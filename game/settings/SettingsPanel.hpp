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

    engine::GameObject* panel = nullptr;
    engine::GameObject* confirm = nullptr;
    engine::Text* effectsLabel = nullptr;
    engine::Text* musicLabel = nullptr;
    engine::Text* vibrationLabel = nullptr;
    bool reloadAfterReset = false;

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
