/*
 * Shows the tutorial's hint objects and text for the current step and puts the objects away once
 * the player has dragged. start hides everything, StartTutorial brings up the step's object and
 * sets starAnim, and update then polls the match controller's flags each frame. Those flags are
 * shared state: update clears pressDown and swipe once it has acted on them.
 */
#include "game/levels/Tutorial.hpp"

#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/ui/Text.hpp"

#include <optional>

namespace {

// The hint text of a step; other steps keep the text as it is.
std::optional<std::string_view> hint_text(int step) {
    switch (step) {
    case 0:
    case 1:
        return "Score a goal";
    case 2:
        return "Use rebound";
    case 3:
        return "Use pass";
    case 4:
        return "Win your first match";
    // With no text here, update leaves the label's last words in place.
    default:
        return std::nullopt;
    }
}

void show_hint(engine::Animator* hint, bool shown) {
    if (hint)
        hint->game_object().set_active(shown);
}

} // namespace

void Tutorial::reflect(engine::Reflector& r) {
    using engine::Access;
    r.field("tut01Anim", tut01Anim, "hint of step 0; bool parameter \"swipe\"");
    r.field("tut03Anim", tut03Anim, "hint of step 2");
    r.field("tut04Anim", tut04Anim, "hint of step 3");
    r.field("tutNum", tutNum, Access::State, "the tutorial step, set by the level manager");
    r.field("tutTxt", tutTxt, "the hint text");
    r.field("starAnim", starAnim, Access::State,
            "a hint is up and waits for the player's drag; never cleared");
}

void Tutorial::start() {
    show_hint(tut01Anim, false);
    show_hint(tut03Anim, false);
    show_hint(tut04Anim, false);
    if (tutTxt)
        tutTxt->set_enabled(false);
}

void Tutorial::StartTutorial() {
    switch (tutNum) {
    case 0:
        show_hint(tut01Anim, true);
        break;
    case 2:
        show_hint(tut03Anim, true);
        break;
    case 3:
        show_hint(tut04Anim, true);
        break;
    default:
        // Steps without a hint object leave before starAnim is set, so it keeps its earlier value.
        return;
    }
    starAnim = true;
}

void Tutorial::update() {
    GameManager* match = GameManager::instance.get();
    if (!match || match->stopGame)
        return;

    // Only step 0 consumes the press; clearing it keeps the sweep from being started again every
    // frame.
    if (tutNum == 0 && match->pressDown) {
        starAnim = true;
        set_swipe(true);
        match->pressDown = false;
    }

    if (tutTxt) {
        if (match->tutorialMode) {
            // The text makes way while a goal is flagged and returns once the flag drops.
            tutTxt->set_enabled(!match->goal);
            // Written every frame, but only copied when it differs, so steady play does not allocate.
            if (const auto text = hint_text(tutNum); text && tutTxt->text != *text)
                tutTxt->text = *text;
        } else {
            tutTxt->set_enabled(false);
        }
    }

    const engine::Pointer* pointer = world().find_system<engine::Pointer>();
    const bool released = pointer && pointer->released();
    // A goal ends the wait as a release does. Without a flagged drag only the sweep stops, and the
    // hint objects stay up for another try.
    if (starAnim && (released || match->goal)) {
        if (match->swipe && match->press) {
            // A drag was released: the hints have done their job.
            show_hint(tut01Anim, false);
            // starAnim stays set, so a swipe left standing would bring the next release or goal
            // back into this branch while press holds.
            match->swipe = false;
            show_hint(tut03Anim, false);
            show_hint(tut04Anim, false);
        } else {
            set_swipe(false);
        }
    }
}

void Tutorial::set_swipe(bool swipe) {
    if (tut01Anim)
        tut01Anim->set_bool("swipe", swipe);
}
