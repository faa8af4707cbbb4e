/*
 * Keeps the running round as plain state: a start sets the kind and its own counter, finish() only
 * requests the stored scene, and end() clears kind, level and scene.
 */
#include "game/levels/FreeRound.hpp"

#include "platform/core/World.hpp"

#include <utility>

void FreeRound::start_replay(int level, std::string back_scene) {
    m_kind = Kind::Replay;
    m_level = level;
    part = 1;
    m_back_scene = std::move(back_scene);
}

void FreeRound::start_practice(std::string back_scene) {
    m_kind = Kind::Practice;
    m_level = 0;
    step = first_practice_step;
    m_back_scene = std::move(back_scene);
}

void FreeRound::finish() {
    if (active() && !m_back_scene.empty())
        world().request_scene_load(m_back_scene);
}

bool FreeRound::end() {
    // Read first, because active() depends on the kind reset next.
    const bool was_active = active();
    m_kind = Kind::None;
    m_level = 0;
    m_back_scene.clear();
    return was_active;
}
