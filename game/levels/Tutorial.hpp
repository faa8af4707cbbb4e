#pragma once
// The tutorial hints: a hint text and up to three animated hint objects, reacting to the player's touch
// through the flags the player control sets on the match controller. It also holds the tutorial step,
// which the level manager loads, raises after each won tutorial level and saves.
//
// Hints by step: 0 "Score a goal" with the hint of tut01Anim; 1 "Score a goal"; 2 "Use rebound" with the
// hint of tut03Anim; 3 "Use pass" with the hint of tut04Anim; 4 "Win your first match".

#include "platform/core/World.hpp"

#include <string_view>

namespace engine {
class Animator;
class Text;
} // namespace engine

class Tutorial : public engine::Component {
public:
    static constexpr std::string_view type_name = "Tutorial";

    // Each hint object is the object carrying its animator, shown and hidden as a whole.
    engine::Animator* tut01Anim = nullptr;
    engine::Animator* tut03Anim = nullptr;
    engine::Animator* tut04Anim = nullptr;
    int tutNum = 0;
    engine::Text* tutTxt = nullptr;
    bool starAnim = false;

    // At every kick-off: shows the hint object of the current step, if it has one.
    void StartTutorial();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    void set_swipe(bool swipe);
};
