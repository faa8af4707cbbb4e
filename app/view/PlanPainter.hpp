#pragma once
// Draws a level plan top-down on a canvas: the arena fitted to the window with the player's half at the
// bottom, each shape in its kind's colour, portal links and movement marks dotted over it, the name of
// the shape under the mouse with the pitch coordinates of the pointer, the objects the file's warnings
// name outlined and the points they name marked, the warnings listed at the foot, and the file's faults
// (when it has any) in place of the plan.

#include "app/view/LevelPlan.hpp"

#include <string>
#include <vector>

namespace engine {
class Canvas;
}

// What a warning points at: an object by its path of names in the file, a point on the pitch, or both.
struct PlanMark {
    std::string names;
    bool has_point = false;
    glm::vec2 point{0.0f}; // world (x, z)
};

struct PlanView {
    std::string title;               // the file shown
    const LevelPlan* plan = nullptr; // null while the file has faults
    std::vector<std::string> faults;
    std::vector<std::string> warnings; // shown under the plan
    std::vector<PlanMark> marks;
};

void paint_plan(engine::Canvas& canvas, const PlanView& view);

// The shape under `mouse` (drawable pixels) as paint_plan lays the plan out on `size`; null for none.
const PlanShape* shape_at(glm::ivec2 size, const LevelPlan& plan, glm::vec2 mouse);
