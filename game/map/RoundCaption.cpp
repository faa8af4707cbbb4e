/*
 * Overwrites one label at start if a free round is active.
 */
#include "game/map/RoundCaption.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/levels/FreeRound.hpp"
#include "platform/core/World.hpp"

void RoundCaption::reflect(engine::Reflector& r) {
    r.field("label", label, "the control's label");
    r.field("text", text, "its words while a replay or a practice from the level map is played");
}

void RoundCaption::start() {
    const FreeRound* round = world().find_system<FreeRound>();
    // A null system, an inactive round or an empty text leaves the scene's words.
    if (round && round->active() && !text.empty())
        game::set_text(label, text);
}
