#pragma once
// The player's settings: sound effects, music, vibration, the aim guide and the battery saver, each on or
// off. They live in the store beside the saved progress, under keys of their own (docs/levels.md lists
// them): 1 on, 0 off, absent on (the battery saver: absent off). apply_player_settings() hands the stored
// values to the sound buses and the haptics; it runs when a session starts and whenever the settings panel
// changes one. The battery saver is read by the page, which draws fewer pixels with it on.

#include <string_view>

namespace engine {
class World;
} // namespace engine

namespace player_settings {

inline constexpr std::string_view effects_key = "soundOn";
inline constexpr std::string_view music_key = "musicOn";
inline constexpr std::string_view vibration_key = "vibrationOn";
inline constexpr std::string_view aim_guide_key = "aimGuideOn"; // the dotted line of a throw (AimGuide)
inline constexpr std::string_view battery_saver_key = "batterySaver";

// The store's value of a setting: what it holds, or its value when absent.
bool is_on(engine::World& world, std::string_view key);
void set(engine::World& world, std::string_view key, bool on);

// Sets every key of the saved progress back to its value of a fresh store, so the next match starts
// the tutorial again, clears every level's stars, best and kept templates, ends a round from the level
// map under way, and lets every first-time card show again. The settings themselves stay.
void reset_progress(engine::World& world);

} // namespace player_settings

void apply_player_settings(engine::World& world);
