#pragma once
// One on/off setting of the player's on a button of its own: a click flips the store key `key` (absent:
// on) and the label reads "NAME: ON" or "NAME: OFF". For settings that only change what the player sees
// (the aim guide), kept on a presentation object. Its button binds to "Toggle" on it:
//   "onClick": [{ "target": "UI/Settings/SettingsPanel/AimGuideButton", "call": "Toggle" }]

#include "platform/core/Component.hpp"

#include <string>

namespace engine {
class MethodRegistry;
class Text;
} // namespace engine

class SettingToggle : public engine::Component {
public:
    static constexpr std::string_view type_name = "SettingToggle";

    std::string key;
    std::string name;
    engine::Text* label = nullptr;

    void Toggle();

    void reflect(engine::Reflector& r) override;

protected:
    void on_enable() override;

private:
    void show_state();
};

void register_setting_toggle(engine::MethodRegistry& methods);
