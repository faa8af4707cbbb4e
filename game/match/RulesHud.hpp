#pragma once
// The match's rules on screen: under the intro card, what wins the match ("FIRST TO 3 · 1:00": the goal
// target and the clock's length); once the clock has run out on a tie, "GOLDEN GOAL" under the clock, as
// the next goal wins; and the first time the hold timer shows in a scene, a line above it says what it
// counts down to.
//
// It reads the match and writes only its own labels: keep it on a presentation object.

#include "platform/core/Component.hpp"

#include <string>

namespace engine {
class Text;
}

class RulesHud : public engine::Component {
public:
    static constexpr std::string_view type_name = "RulesHud";
    static constexpr int execution_order = 100; // after the match hud has shown or hidden the intro card

    engine::GameObject* intro = nullptr;
    engine::GameObject* rules = nullptr;
    engine::Text* rulesText = nullptr;
    engine::GameObject* goldenGoal = nullptr;
    engine::GameObject* holdPanel = nullptr;
    engine::GameObject* holdHint = nullptr;

    // "FIRST TO 3 · 1:00" for a target of 3 goals and a clock of 60 s.
    static std::string rules_line(int goals, float seconds);

    void reflect(engine::Reflector& r) override;

protected:
    void late_update() override;

private:
    std::string m_line;        // reused, so a steady frame allocates nothing
    bool m_hold_shown = false; // the hold timer is showing for the first time in this scene
    bool m_hold_known = false; // and has been shown and hidden since
};
