#include "game/settings/PlayerSettings.hpp"

#include "game/levels/FirstTimeCards.hpp"
#include "game/levels/FreeRound.hpp"
#include "game/levels/LevelHistory.hpp"
#include "game/levels/LevelStars.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Sound.hpp"
#include "platform/storage/Prefs.hpp"

#include <utility>

namespace player_settings {

namespace {

// The progress keys of docs/levels.md with the value each reads as when absent. `part1Lvl` has none; a
// new part 1 writes it before anything reads it, and 0 names the first template like `lvlCount`.
constexpr std::pair<std::string_view, int> fresh_progress[] = {
    {"tutNum", 0}, {"lvlNum", 1}, {"partLvl", 1}, {"lvlCount", 0}, {"random", 0}, {"part1Lvl", 0}};

// Every setting is on until the player turns it off, but the battery saver, which trades sharpness.
int absent_value(std::string_view key) {
    return key == battery_saver_key ? 0 : 1;
}

} // namespace

bool is_on(engine::World& world, std::string_view key) {
    return world.system<engine::Prefs>().get_int(key, absent_value(key)) != 0;
}

void set(engine::World& world, std::string_view key, bool on) {
    world.system<engine::Prefs>().set_int(key, on ? 1 : 0);
    apply_player_settings(world);
}

void reset_progress(engine::World& world) {
    auto& prefs = world.system<engine::Prefs>();
    for (const auto& [key, value] : fresh_progress)
        prefs.set_int(key, value);
    level_stars::clear_all(prefs);
    level_history::clear_all(prefs);
    // A round from the level map ends with it: what follows is the tutorial.
    if (FreeRound* round = world.find_system<FreeRound>())
        round->end();
    FirstTimeCards::forget_seen(prefs);
}

} // namespace player_settings

void apply_player_settings(engine::World& world) {
    using namespace player_settings;
    auto& sound = world.system<engine::Sound>();
    sound.set_bus_enabled(engine::SoundBus::Effects, is_on(world, effects_key));
    sound.set_bus_enabled(engine::SoundBus::Music, is_on(world, music_key));
    world.system<engine::Haptics>().set_vibration(is_on(world, vibration_key));
}
