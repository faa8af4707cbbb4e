#pragma once
// The game's music, composed in code for the engine's music player: a calm title theme, a driving match
// theme with a tense layer for the last seconds of the clock, and a short sting for each result. Each
// theme runs through sections of its own (different chords, melodies and drums) for over a minute before
// it repeats.

#include "platform/services/Music.hpp"

namespace engine {
class Sound;
} // namespace engine

inline constexpr const char* title_theme = "titleTheme";
inline constexpr const char* match_theme = "matchTheme";
inline constexpr const char* win_sting = "winSting";
inline constexpr const char* lose_sting = "loseSting";
// The match theme's layer that comes in when the clock runs low.
inline constexpr int tense_layer = 1;

engine::MusicPiece compose_title_theme();
engine::MusicPiece compose_match_theme();
engine::MusicPiece compose_win_sting();
engine::MusicPiece compose_lose_sting();

void define_game_music(engine::Sound& sound);
