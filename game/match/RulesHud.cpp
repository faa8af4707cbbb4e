/*
 * Each late update decides whether three hints show: the rules line, the golden goal sign and the
 * hold hint. The first two are worked out afresh from the match and stay hidden without a
 * GameManager. The hold hint depends on the hold panel alone and on two flags kept between frames.
 */
#include "game/match/RulesHud.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"

#include <cmath>

void RulesHud::reflect(engine::Reflector& r) {
    r.field("intro", intro, "the intro card, which the rules line shows with");
    r.field("rules", rules, "the rules line under the intro card");
    r.field("rulesText", rulesText, "its label: FIRST TO 3 · 1:00");
    r.field("goldenGoal", goldenGoal, "shown while a tie plays on past 0:00: the next goal wins");
    r.field("holdPanel", holdPanel, "the hold timer's panel");
    r.field("holdHint", holdHint, "shown over it the first time it shows in a scene");
}

std::string RulesHud::rules_line(int goals, float seconds) {
    // Rounded to the nearest second and kept from going below zero: 64.6 becomes 65, which gives 1
    // minute and s = 5, written "1:05" thanks to the padding zero.
    const int whole = std::max(0, static_cast<int>(std::lround(seconds)));
    const int s = whole % 60;
    return "FIRST TO " + std::to_string(goals) + " \u00b7 " + std::to_string(whole / 60) +
           (s < 10 ? ":0" : ":") + std::to_string(s);
}

void RulesHud::late_update() {
    const GameManager* match = GameManager::instance.get();
    // The line stands under the intro card while the start panel waits; the countdown's banner takes its
    // place once the count begins.
    const bool card = match && !match->startGame && intro && intro->active_in_hierarchy();
    game::show(rules, card && match->curGoal > 0);
    if (card && rulesText) {
        m_line = rules_line(match->curGoal, match->secTime);
        if (rulesText->text != m_line)
            rulesText->text = m_line;
    }
    // Play runs on a tie after the clock has run out: the next goal wins.
    const bool golden = match && !match->stopGame && !match->minEnd && !match->matchOver &&
                        match->currenttime <= 0.0f && match->scorePlayer == match->scoreEnemy;
    game::show(goldenGoal, golden);

    // The hint turns on with the panel's first showing and stays on with it. When the panel hides,
    // m_hold_known is set, which blocks later showings for as long as this component lives.
    const bool holding = holdPanel && holdPanel->active_in_hierarchy();
    if (holding && !m_hold_known)
        m_hold_shown = true;
    if (!holding && m_hold_shown) {
        m_hold_shown = false;
        m_hold_known = true;
    }
    game::show(holdHint, m_hold_shown);
}
