/*
 * Builds a row of star discs and two text lines under a win panel, then fills them from a level's
 * outcome. show() must come first: it creates the objects on its first call, dims the discs and
 * stores the number of stars earned. reveal() is a coroutine that lights that many discs in turn
 * and keeps the lit count up to date.
 */
#include "game/match/WinStars.hpp"

#include "game/common/UiRect.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <string>

using game::centred_rect;

namespace {

const engine::Color lit_color{1.0f, 0.82f, 0.2f, 1.0f};
const engine::Color unlit_color{0.3f, 0.3f, 0.34f, 0.9f};
constexpr float disc_gap = 100.0f;  // centre to centre
constexpr float row_height = 20.0f; // above the panel's middle, under the result text
constexpr int reveal_steps = 6;     // frames of growth per star, over a fifth of reveal_seconds each

std::string best_words(const level_stars::Outcome& outcome) {
    std::string words = "BEST: " + std::to_string(outcome.best.stars) + " STARS";
    // With no positive time in tenths the line ends after the stars.
    if (outcome.best.tenths > 0)
        words += ", " + level_stars::format_tenths(outcome.best.tenths);
    return words;
}

engine::Text& line_under(engine::World& world, engine::GameObject& parent, const char* name, float y) {
    engine::GameObject& line = world.create_object(name, &parent);
    line.set_layer(parent.layer());
    auto& rect = line.add_component<engine::RectTransform>();
    // Anchored from the parent's left edge to its right at mid height, so y is an offset from the
    // middle.
    rect.anchor_min = {0.0f, 0.5f};
    rect.anchor_max = {1.0f, 0.5f};
    rect.anchored_position = {0.0f, y};
    rect.size = {0.0f, 50.0f};
    auto& text = line.add_component<engine::Text>();
    text.font_size = 32.0f;
    return text;
}

} // namespace

void WinStars::build(engine::World& world, engine::GameObject& panel) {
    m_root = &world.create_object("Stars", &panel);
    m_root->set_layer(panel.layer());
    auto& root_rect = m_root->add_component<engine::RectTransform>();
    root_rect.anchor_min = {0.0f, 0.0f};
    root_rect.anchor_max = {1.0f, 1.0f};
    root_rect.size = {0.0f, 0.0f};
    for (int i = 0; i < level_stars::max_stars; ++i) {
        engine::GameObject& disc = world.create_object("Star" + std::to_string(i + 1), m_root);
        disc.set_layer(panel.layer());
        // The second disc sits in the middle: i = 0, 1, 2 give x = -100, 0, 100.
        m_rects[i] = &centred_rect(disc, {(i - 1) * disc_gap, row_height}, {disc_size, disc_size});
        m_discs[i] = &disc.add_component<engine::Image>();
        m_discs[i]->sprite = "circle";
    }
    // The lines hang below the disc row: this one at 20 - 72 = -52, the next at 20 - 122.4 =
    // -102.4.
    m_best = &line_under(world, *m_root, "Best", row_height - disc_size);
    m_mark = &line_under(world, *m_root, "NewBest", row_height - 1.7f * disc_size);
    m_mark->text = "NEW BEST!";
    m_mark->color = lit_color;
}

void WinStars::show(engine::World& world, engine::GameObject* panel, const level_stars::Outcome& outcome) {
    if (!panel)
        return;
    // Built once and then reused, so later calls only reset the discs and texts, and the panel
    // they pass is not used as a new parent.
    if (!m_root)
        build(world, *panel);
    m_earned = outcome.stars;
    m_lit = 0;
    for (int i = 0; i < level_stars::max_stars; ++i) {
        m_discs[i]->color = unlit_color;
        m_rects[i]->size = {disc_size, disc_size};
    }
    m_best->text = best_words(outcome);
    m_mark->set_enabled(outcome.new_best);
}

engine::Routine WinStars::reveal() {
    // Copied so that the loop's end stays fixed across the waits, even if show() stores another
    // count meanwhile.
    const int earned = m_earned;
    // An empty slot means nothing has been built, and the routine ends without lighting a disc.
    for (int i = 0; i < earned && m_discs[i]; ++i) {
        co_await engine::wait(reveal_seconds);
        m_discs[i]->color = lit_color;
        m_lit = i + 1;
        for (int step = 1; step <= reveal_steps; ++step) {
            // Grows past its size and settles back: a pop.
            const float grow = step < reveal_steps ? 0.4f + 0.9f * step / reveal_steps : 1.0f;
            m_rects[i]->size = {disc_size * grow, disc_size * grow};
            // Each wait is 0.3 / 12 = 0.025 s, so the six steps add 0.15 s to the wait before the
            // star.
            co_await engine::wait(reveal_seconds / (reveal_steps * 2));
        }
    }
}
