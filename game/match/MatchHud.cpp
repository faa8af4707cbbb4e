/*
 * Each late update works out from the match state whether play has yet to begin, then shows either
 * the intro card or the dock. While the card's turn lasts, its labels, colours and flag are copied
 * from the widgets of the match controller and the level manager. After that the scores, the
 * banner and the goal animation are set for the two sides. late_update returns when there is no
 * GameManager, and the two methods it calls rely on that check.
 */
#include "game/match/MatchHud.hpp"

#include "game/ball/Ball.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

using game::show;
using game::shown;

namespace {

// Copies only on a change, so a steady frame allocates nothing.
void mirror_text(engine::Text* to, const engine::Text* from) {
    // Either pointer may be unset, and then the target keeps what it shows.
    if (to && from && to->text != from->text)
        to->text = from->text;
}

void mirror_color(engine::Image* to, const engine::Image* from) {
    if (to && from)
        to->color = from->color;
}

void set_color(engine::Text* label, const engine::Color& color) {
    if (label)
        label->color = color;
}

} // namespace

void MatchHud::reflect(engine::Reflector& r) {
    r.field("intro", intro, "the intro card: level and opponent, big, from a reset through the countdown");
    r.field("dock", dock, "the top bar's level marker and name, hidden while the card shows");
    r.field("introLevelRow", introLevelRow,
            "the card's level title and part markers; shown with the match panel");
    r.field("introLevel", introLevel, "mirrors the level manager's level label");
    r.field("introPart1", introPart1, "mirrors the part 1 marker's colour");
    r.field("introPart2", introPart2, "mirrors the part 2 marker's colour");
    r.field("introNameRow", introNameRow, "the card's flag and name; shown with the name backing");
    r.field("introName", introName, "mirrors the opponent's name");
    r.field("introFlag", introFlag, "mirrors the flag picture");
    r.field("introBacking", introBacking, "mirrors the backing's arena colour");
    r.field("bannerTxt", bannerTxt, "the banner's label, tinted in the colour of the side that scored last");
}

void MatchHud::late_update() {
    const GameManager* match = GameManager::instance.get();
    if (!match)
        return;
    // Waiting for the start or counting down: stopped with the ball out of play, and no overlay (the
    // pause and the result show the match controller's overlay).
    const bool before_play = match->stopGame && match->goal && !shown(match->winPanel);
    show_intro(before_play);
    colour_sides();
}

void MatchHud::show_intro(bool before_play) {
    // Used without a null check because late_update has already made one; the level manager can be
    // missing, so it is tested.
    const GameManager* match = GameManager::instance.get();
    const LevelManager* levels = LevelManager::instance.get();
    const bool level_row = levels && shown(levels->matchPanel);
    const bool name_row = shown(match->nameBg);
    // With neither row on show the card stays hidden even before play, though the dock is hidden
    // all the same.
    show(intro, before_play && (level_row || name_row));
    show(dock, !before_play);
    // Once play runs the copies go stale behind the hidden card; they are refreshed in the same
    // pass that shows it again.
    if (!before_play)
        return;
    show(introLevelRow, level_row);
    show(introNameRow, name_row);
    if (levels) {
        mirror_text(introLevel, levels->leguaTxt);
        mirror_color(introPart1, levels->partPoint01);
        mirror_color(introPart2, levels->partPoint02);
    }
    mirror_text(introName, match->enemyName);
    mirror_color(introBacking, match->podlojkaColor);
    if (introFlag && match->flagImg && introFlag->sprite != match->flagImg->sprite)
        introFlag->sprite = match->flagImg->sprite;
}

void MatchHud::colour_sides() {
    const GameManager* match = GameManager::instance.get();
    // Without a ball there is no player colour to read, so the scores, the banner and the
    // animator's bool all keep their last values.
    const Ball* ball = match->ball;
    if (!ball)
        return;
    const engine::Color arena = match->tutorialMode ? match->TutorialColor : match->curColor;
    set_color(match->scoreTxtP, ball->playerColor);
    set_color(match->scoreTxtE, arena);
    set_color(bannerTxt, match->playerGoal ? ball->playerColor : arena);
    if (match->goalAnim)
        match->goalAnim->set_bool("playerGoal", match->playerGoal);
}
