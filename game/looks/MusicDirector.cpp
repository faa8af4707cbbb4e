#include "game/looks/MusicDirector.hpp"

#include "game/looks/GameMusic.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Sound.hpp"

void MusicDirector::end_frame() {
    engine::Sound& sound = world().system<engine::Sound>();
    if (world().scene_name() == "title") {
        sound.play_music(title_theme);
        sound.set_music_layer(tense_layer, false);
        return;
    }
    const GameManager* match = GameManager::instance.get();
    if (!match)
        return; // between scenes: what plays goes on
    if (match->matchOver) {
        if (!m_stung)
            sound.play_music(match->playerWin ? win_sting : lose_sting);
        m_stung = true;
        sound.set_music_layer(tense_layer, false);
        return;
    }
    m_stung = false;
    sound.play_music(match_theme);
    // The clock runs from the countdown's end; before its first step it still holds the last match's.
    const bool clock_running = match->startGame && !match->minEnd;
    sound.set_music_layer(tense_layer, clock_running && match->currenttime < tense_seconds);
}
