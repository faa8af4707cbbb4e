#pragma once
// The stars on the win panel of a level: three discs, lit one after another for the stars this win
// earned, and a line with the level's best (stars and fastest win) that says when this win set a new
// one. Built under the win panel the first time a level is won in a scene, so a scene that sees no won
// level holds none of it.

#include "game/levels/LevelStars.hpp"
#include "platform/core/Routine.hpp"

#include <array>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
} // namespace engine

class WinStars {
public:
    static constexpr float disc_size = 72.0f;
    static constexpr float reveal_seconds = 0.3f; // from one star to the next

    // Shows `outcome` under `panel`, the stars unlit until reveal() lights them.
    void show(engine::World& world, engine::GameObject* panel, const level_stars::Outcome& outcome);
    // Lights the earned stars one after another, each growing in from nothing.
    engine::Routine reveal();

    int lit() const { return m_lit; }
    const engine::Text* best_line() const { return m_best; }
    const engine::Text* new_best_mark() const { return m_mark; }

private:
    void build(engine::World& world, engine::GameObject& panel);

    engine::GameObject* m_root = nullptr;
    std::array<engine::Image*, level_stars::max_stars> m_discs{};
    std::array<engine::RectTransform*, level_stars::max_stars> m_rects{};
    engine::Text* m_best = nullptr;
    engine::Text* m_mark = nullptr; // shown for a new best
    int m_earned = 0;
    int m_lit = 0;
};
