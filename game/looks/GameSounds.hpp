#pragma once
// The game's sound cues and its music, as recipes for the engine's synthesiser: a short, soft sound for
// each moment the game plays one ("throw", "catch", "rebound", "block", "helper", "goalFor",
// "goalAgainst", "countdown", "go", "win", "lose", "levelCompleted", "bomb", "portal", "fireball",
// "button"), and "music", a quiet loop for the menus and for play.

namespace engine {
class Sound;
} // namespace engine

inline constexpr const char* music_cue = "music";

void define_game_sounds(engine::Sound& sound);
