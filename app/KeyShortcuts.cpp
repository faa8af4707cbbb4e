#include "app/KeyShortcuts.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"

#include <span>
#include <vector>

namespace {

// Buttons of the title and game scenes, in the order a key looks for them. The progress notice's OK
// comes first: while the notice shows, Enter or Esc puts it away before anything under it.
constexpr std::string_view primary_buttons[] = {"NoticeOkButton", "PlayButton", "StartButton", "NextButton",
                                                "RestartButton"};
constexpr std::string_view back_buttons[] = {"NoticeOkButton", "ResetNoButton", "SettingsCloseButton",
                                             "MapBackButton",  "ResumeButton",  "PauseButton"};
constexpr std::string_view pause_buttons[] = {"ResumeButton", "PauseButton"};
// While this is shown, its own buttons are the only ones on screen.
constexpr std::string_view settings_panel = "SettingsPanel";

// Names form the outer loop, so the order of the list beats the order of the objects. A match
// whose button is absent, disabled or turns the click down is passed over, and the search goes on
// to later objects and names.
bool press_first(engine::World& world, std::span<const std::string_view> names) {
    const std::vector<engine::GameObject*> objects = world.all_objects();
    for (const std::string_view name : names)
        for (engine::GameObject* object : objects)
            if (object->name() == name)
                if (auto* button = object->get_component<engine::Button>();
                    button && button->is_active_and_enabled() && button->click())
                    return true;
    return false;
}

bool settings_open(engine::World& world) {
    const engine::GameObject* panel = world.find(settings_panel);
    return panel && panel->active_in_hierarchy();
}

} // namespace

bool apply_shortcut(engine::World& world, Shortcut shortcut) {
    switch (shortcut) {
    case Shortcut::Primary:
        return !settings_open(world) && press_first(world, primary_buttons);
    case Shortcut::Pause:
        return !settings_open(world) && press_first(world, pause_buttons);
    case Shortcut::Back:
        if (press_first(world, back_buttons))
            return true;
        if (world.scene_name() == "title") {
            world.request_quit();
            return true;
        }
        return false;
    }
    return false;
}
