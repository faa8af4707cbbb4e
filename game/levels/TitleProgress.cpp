#include "game/levels/TitleProgress.hpp"

#include "game/levels/LevelManager.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>

void TitleProgress::reflect(engine::Reflector& r) {
    r.field("label", label, "says TUTORIAL or LEVEL N, as the store holds the progress");
}

std::string TitleProgress::words_for(bool has_step, int tutorial_step, int level_number) {
    // No step stored: a first run, which starts the tutorial; the skipped step and the step that ends it
    // both mean the regular levels.
    const bool tutorial = !has_step || (tutorial_step != LevelManager::tutorial_skipped_step &&
                                        tutorial_step != LevelManager::tutorial_over_step);
    if (tutorial)
        return "TUTORIAL";
    return "LEVEL " + std::to_string(std::clamp(level_number, 1, LevelManager::max_level_number));
}

void TitleProgress::on_enable() {
    if (!label)
        return;
    auto& prefs = world().system<engine::Prefs>();
    const std::string step_key(LevelManager::tutorial_step_key);
    label->text = words_for(prefs.has_key(step_key), prefs.get_int(step_key),
                            prefs.get_int(LevelManager::level_number_key, 1));
}
