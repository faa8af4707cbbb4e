#pragma once
// For as long as it lives, the running world's match controller and level manager step aside, so a
// second world in the process (a replay being watched over the result panel) has its own: each is the
// process's only one while it lives, and one made beside another stays idle. They come back when this
// ends, once the second world is gone.

#include "game/levels/LevelManager.hpp"
#include "game/match/GameManager.hpp"

class MatchControllersAside {
public:
    MatchControllersAside()
        : m_match(std::exchange(GameManager::instance, nullptr)),
          m_levels(std::exchange(LevelManager::instance, nullptr)) {}
    ~MatchControllersAside() {
        GameManager::instance = m_match;
        LevelManager::instance = m_levels;
    }
    MatchControllersAside(const MatchControllersAside&) = delete;
    MatchControllersAside& operator=(const MatchControllersAside&) = delete;

private:
    engine::Ref<GameManager> m_match;
    engine::Ref<LevelManager> m_levels;
};
