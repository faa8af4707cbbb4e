#pragma once
// The battery saver's button: its caption says the setting ("BATTERY SAVER: OFF"), and a press flips
// it. The setting is the page's (fewer pixels drawn, see docs/phones.md), so only the title's settings
// panel carries the button; the game itself never reads it. Its button binds to:
//   "onClick": [{ "target": "UI/Settings/SettingsPanel/BatterySaverButton", "call": "ToggleBatterySaver" }]

#include "platform/core/Component.hpp"

namespace engine {
class ComponentRegistry;
class MethodRegistry;
class Text;
} // namespace engine

class BatterySaverToggle : public engine::Component {
public:
    static constexpr std::string_view type_name = "BatterySaverToggle";

    engine::Text* label = nullptr;

    void ToggleBatterySaver();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    void show_state();
};

void register_battery_saver_toggle(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
