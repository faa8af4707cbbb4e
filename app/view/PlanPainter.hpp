#pragma once
// Draws a level plan top-down on a canvas: the arena fitted to the window with the player's half at the
// bottom, each shape in its kind's colour, portal links and movement marks dotted over it, the name of
// the shape under the mouse, and the file's faults (when it has any) in place of the plan.

#include "app/view/LevelPlan.hpp"

#include <string>
#include <vector>

namespace engine {
class Canvas;
}

struct PlanView {
    std::string title;               // the file shown
    const LevelPlan* plan = nullptr; // null while the file has faults
    std::vector<std::string> faults;
};

void paint_plan(engine::Canvas& canvas, const PlanView& view);
