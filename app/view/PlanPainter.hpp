#pragma once
// Draws a level plan top-down on a canvas: the arena fitted to the window with the player's half at the
// bottom, each shape in its kind's colour, portal links and movement marks dotted over it, the meshes'
// footprints over the colliders when asked, the name of the shape under the mouse with the pitch
// coordinates of the pointer, the objects the file's faults and warnings name outlined (faults red,
// warnings yellow) and the points they name marked, the faults and warnings listed at the foot; a file
// that cannot be drawn gets its faults in place of the plan.

#include "app/view/LevelPlan.hpp"
#include "app/view/PlanMarks.hpp"

#include <string>
#include <vector>

namespace engine {
class Canvas;
}

struct PlanView {
    std::string title;               // the file shown
    const LevelPlan* plan = nullptr; // null while the file cannot be drawn
    std::vector<std::string> faults;
    std::vector<std::string> warnings; // shown under the plan, after the faults
    std::vector<PlanMark> marks;
    bool meshes = false; // the meshes' footprints drawn over the colliders
};

void paint_plan(engine::Canvas& canvas, const PlanView& view);

// The shape under `mouse` (drawable pixels) as paint_plan lays the plan out on `size`; null for none.
const PlanShape* shape_at(glm::ivec2 size, const LevelPlan& plan, glm::vec2 mouse);
