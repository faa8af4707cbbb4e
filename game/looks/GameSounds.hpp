#pragma once
// The game's sound cues and its music, as recipes for the engine's synthesiser: a short, soft sound for
// each moment the game plays one ("throw", "catch", "rebound", "block", "helper", "goalFor",
// "goalAgainst", "countdown", "go", "win", "lose", "levelCompleted", "bomb", "portal", "fireball",
// "button"), and the music (GameMusic.hpp).

namespace engine {
class Sound;
} // namespace engine

void define_game_sounds(engine::Sound& sound);
