/*
 * Turns an error of a level file into a mark, and a mark into the footprints to outline on a plan.
 * mark_of takes the path of names and the point out of the error's text, so it depends on how that
 * text is worded. outlines_of then compares the path, as a whole string, with the names in the
 * plan.
 */
#include "app/view/PlanMarks.hpp"

#include "platform/data/DataError.hpp"

#include <cstdio>

namespace {

// The path of names, in the file, of the object a fault or warning names: its own, or for one from a rig,
// the instance's parents and the object's names in the rig.
std::string names_named(const engine::DataError& error) {
    if (error.inside.empty())
        return error.object;
    // With object "Team/Goalie" and inside "/objects/0 (Body/Arm)", the brackets give "Body/Arm",
    // which replaces "Goalie": "Team/Body/Arm". Text that does not end in a bracket gives no name,
    // and so no outline.
    const std::size_t open = error.inside.rfind(" (");
    if (open == std::string::npos || error.inside.back() != ')')
        return {};
    const std::string in_rig = error.inside.substr(open + 2, error.inside.size() - open - 3);
    const std::size_t slash = error.object.rfind('/');
    return slash == std::string::npos ? in_rig : error.object.substr(0, slash + 1) + in_rig;
}

// The point a message names ("open at (8, 1.5, -16)"), on the pitch.
bool point_named(const std::string& message, glm::vec2& point) {
    const std::size_t at = message.find(" at (");
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // The 5 skips " at (" itself. All three numbers must be read, though y is then dropped: (8,
    // 1.5, -16) becomes (8, -16).
    if (at == std::string::npos || std::sscanf(message.c_str() + at + 5, "%f, %f, %f", &x, &y, &z) != 3)
        return false;
    point = {x, z};
    return true;
}

bool drawn_round(const PlanMesh& mesh) {
    return mesh.round;
}
bool drawn_round(const PlanShape& shape) {
    return shape.round || shape_drawn_as_disc(shape.kind);
}

template <typename Footprint>
std::vector<PlanOutline> named(const std::vector<Footprint>& footprints, const std::string& names) {
    // Several objects can share a path of names; all of their footprints are returned.
    std::vector<PlanOutline> found;
    for (const Footprint& footprint : footprints)
        if (footprint.name == names)
            found.push_back({footprint.name, footprint.centre, footprint.half, drawn_round(footprint)});
    return found;
}

} // namespace

PlanMark mark_of(const engine::DataError& error) {
    PlanMark mark{names_named(error)};
    mark.has_point = point_named(error.message, mark.point);
    mark.fault = !error.is_warning();
    return mark;
}

std::vector<PlanOutline> outlines_of(const LevelPlan& plan, const PlanMark& mark) {
    if (mark.names.empty())
        return {};
    if (auto found = named(plan.shapes, mark.names); !found.empty())
        return found;
    if (auto found = named(plan.meshes, mark.names); !found.empty())
        return found;
    // "Player/Body/Arm" tries "Player/Body", then "Player". Stopping at slash 0 keeps slash - 1
    // from wrapping round.
    for (std::size_t slash = mark.names.rfind('/'); slash != std::string::npos && slash > 0;
         slash = mark.names.rfind('/', slash - 1))
        if (auto found = named(plan.shapes, mark.names.substr(0, slash)); !found.empty())
            return found;
    return {};
}
