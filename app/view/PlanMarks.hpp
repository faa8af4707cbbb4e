#pragma once
// What a fault or warning of a level file points at on its plan: the object it names, outlined (or, for a
// part of a character, the character it is drawn with), and the point its message names (an open edge,
// a slot between walls), marked.

#include "app/view/LevelPlan.hpp"

#include <string>
#include <vector>

namespace engine {
struct DataError;
}

struct PlanMark {
    std::string names; // the object's path of names in the file, or "" for none
    bool has_point = false;
    glm::vec2 point{0.0f}; // world (x, z)
    bool fault = false;    // a fault, not a warning
};

// The mark of `error`: its object as named in the file (one from a rig by the instance's parents and its
// names in the rig), and the point "at (x, y, z)" of its message.
PlanMark mark_of(const engine::DataError& error);

// The footprint a mark outlines on the plan.
struct PlanOutline {
    std::string names; // of the shape or mesh outlined
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
    bool round = false; // a disc's outline is a ring
};

// What `mark` outlines on `plan`: the shape of its object, else its object's mesh (an object drawn but of
// no kind the plan shows), else the shape its object is a part of (the nearest enclosing path of names:
// a character's parts are drawn with it); nothing when the plan holds none of these.
std::vector<PlanOutline> outlines_of(const LevelPlan& plan, const PlanMark& mark);
