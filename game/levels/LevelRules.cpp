/*
 * Judges a level template before a match is played on it, writing faults and warnings into a
 * RuleReport. register_level_rules pairs the is_level test with a row of rule functions, and each
 * rule gets the template's top objects, flattens the tree under them and looks for one kind of
 * trouble. Rules about identity and names read the whole tree, while rules about geometry turn the
 * box colliders of active objects into Box values and measure them against the floor found by
 * pitch_of. The rules share no state and build their own lists, so they need no order among
 * themselves. Only the characters and goals rules raise faults; the others advise.
 */
#include "game/levels/LevelRules.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/common/Pitch.hpp"
#include "game/props/Bomba.hpp"
#include "game/props/Moving.hpp"
#include "game/props/Portal.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/data/FileRules.hpp"
#include "platform/data/ProjectSettings.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RuleReport;
using Tops = std::span<GameObject* const>;

// A template without a floor is judged on the usual pitch.
constexpr glm::vec2 usual_half_pitch{pitch::half_width, pitch::half_length};
using pitch::arena_rim;
// Together with the next line, the range of y that inside() accepts for an object's position; both
// limits themselves pass.
constexpr float arena_lowest = -2.0f;
constexpr float arena_highest = 10.0f;
using pitch::flight_height;
// How far behind the pitch's edge a wall may stand (a goal's back wall stands behind its mouth), and how
// far inside it, on the floor.
constexpr float wall_reach = 2.0f;
constexpr float wall_inset = 1.0f;
// Spacing of the points along the pitch's edge that must each be closed by a wall.
constexpr float edge_step = 0.25f;
// A floor's top lies this close to the pitch's surface (y = 0), where the characters' feet are.
constexpr float floor_top_slack = 0.5f;
// Gaps between walls smaller than this are walls meeting, give or take rounding.
constexpr float touching = 0.01f;
// The ball's diameter when its collider says nothing else.
constexpr float usual_ball_diameter = 0.7f;
// Inclusive: a scale of exactly this passes, and only a larger one is warned about.
constexpr float largest_scale = 1000.0f;

// Adds a parent before its children, depth first. names() depends on this order, because it must
// have judged a parent before it meets the children.
void collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children())
        collect(*child, out);
}

// The pointers are borrowed from the tree and follow the order of the tops, so "the first" player,
// ball or goal means the same object in every rule that starts from this list.
std::vector<GameObject*> every_object(Tops tops) {
    std::vector<GameObject*> all;
    for (GameObject* top : tops)
        collect(*top, all);
    return all;
}

// Active as the file sets it (the dry run builds the file under an inactive holder, the one object
// without a parent).
bool active_in_file(const GameObject& object) {
    // An object counts as active only if its ancestors are too. The loop ends on the object
    // without a parent before reading its flag; reading it would make the whole template inactive,
    // since that holder is switched off.
    for (const GameObject* o = &object; o->parent(); o = o->parent())
        if (!o->active_self())
            return false;
    return true;
}

// The view of the template for rules about what stands on the pitch: an inactive wall closes
// nothing and an inactive goal counts as missing. Rules about identity, links and names use
// every_object instead.
std::vector<GameObject*> active_objects(Tops tops) {
    std::vector<GameObject*> all = every_object(tops);
    std::erase_if(all, [](const GameObject* object) { return !active_in_file(*object); });
    return all;
}

// A number as a designer writes it: at most two decimals, no trailing zeros.
std::string number(float v) {
    // Room enough for the longest float: 39 digits, a sign, the point, two decimals and the
    // terminator come to 44 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
    std::string text = buffer;
    // "%.2f" puts a point in every finite number, so the trimming cannot eat zeros of the whole
    // part: "10.00" becomes "10." and then "10", and "0.70" becomes "0.7".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0", which would look
    // odd in a message.
    return text == "-0" ? "0" : text;
}

std::string position_text(const glm::vec3& p) {
    return "(" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + ")";
}

// A box collider in the world: centre, turn and half extents.
struct Box {
    // Not owned; kept so that slots() can report the wall and name its neighbour.
    const GameObject* object;
    glm::vec3 centre;
    glm::quat rotation;
    glm::vec3 half;

    bool contains(const glm::vec3& point) const {
        // Turning the point back into the box's own axes lets a turned box be tested against plain
        // half extents. A point exactly on a face counts as inside.
        const glm::vec3 local = glm::inverse(rotation) * (point - centre);
        return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
    }
    // The corners of its footprint on the x-z plane.
    std::array<glm::vec2, 4> footprint() const {
        std::array<glm::vec2, 4> corners;
        // Each half side is turned into the world and then loses its y, so a vec2 here holds x and
        // the world's z, the latter under the name y.
        const glm::vec3 x = rotation * glm::vec3(half.x, 0, 0), z = rotation * glm::vec3(0, 0, half.z);
        const glm::vec2 c{centre.x, centre.z}, ax{x.x, x.z}, az{z.x, z.z};
        // The corners go round the outline in one direction: (-,-), (+,-), (+,+), (-,+).
        // inside_footprint and gap_between take neighbours in the array as the ends of an edge, so
        // this order must stay.
        corners[0] = c - ax - az;
        corners[1] = c + ax - az;
        corners[2] = c + ax + az;
        corners[3] = c - ax + az;
        return corners;
    }
    // Lowest and highest y it reaches.
    glm::vec2 heights() const {
        const glm::mat3 turn = glm::mat3_cast(rotation);
        // Each box axis adds as much height as its y part allows. A box with half extents (1, 0.5,
        // 1) reaches 0.5 up and down when level, but 1 when tipped 90 degrees about z, as its x
        // axis then points up.
        const float reach =
            std::abs(turn[0].y) * half.x + std::abs(turn[1].y) * half.y + std::abs(turn[2].y) * half.z;
        return {centre.y - reach, centre.y + reach};
    }
    glm::vec2 footprint_min() const {
        // Starts at infinity so that the first corner replaces it; footprint_max does the same
        // from the other end.
        glm::vec2 low{INFINITY};
        for (const glm::vec2& corner : footprint())
            low = glm::min(low, corner);
        return low;
    }
    glm::vec2 footprint_max() const {
        glm::vec2 high{-INFINITY};
        for (const glm::vec2& corner : footprint())
            high = glm::max(high, corner);
        return high;
    }
};

// Objects without a BoxCollider give nothing, so the rules that measure boxes pass over other
// collider shapes.
std::optional<Box> box_of(const GameObject& object) {
    const auto* box = object.get_component<engine::BoxCollider>();
    if (!box)
        return std::nullopt;
    const glm::vec3 scale = object.transform().lossy_scale();
    const glm::quat rotation = object.transform().rotation();
    // The collider's offset is scaled first, then turned, then moved to the object's position. The
    // size takes the absolute scale, because a mirrored axis would give a negative half extent and
    // contains() could never be true: size 1 at scale -2 gives half 1.
    return Box{&object, object.transform().position() + rotation * (box->center() * scale), rotation,
               0.5f * box->size() * glm::abs(scale)};
}

// Solid boxes (not triggers) tagged "Wall".
std::vector<Box> wall_boxes(const std::vector<GameObject*>& all) {
    std::vector<Box> boxes;
    for (const GameObject* object : all) {
        const auto* collider = object->get_component<engine::Collider>();
        if (!object->compare_tag("Wall") || !collider || collider->is_trigger())
            continue;
        if (const auto box = box_of(*object))
            boxes.push_back(*box);
    }
    return boxes;
}

// The pitch: the footprint of its floor, the largest solid box whose top is the playing surface.
struct Pitch {
    // The y of low and high is the world's z. These defaults stand when pitch_of finds no floor,
    // so the rules about edges and bounds still have a pitch to measure.
    glm::vec2 low{-usual_half_pitch};
    glm::vec2 high{usual_half_pitch};
    bool has_floor = false;

    // Looks at x and z alone, and a point on the edge is on the pitch.
    bool holds(const glm::vec3& p) const {
        return p.x >= low.x && p.x <= high.x && p.z >= low.y && p.z <= high.y;
    }
    std::string extent() const {
        return "x " + number(low.x) + ".." + number(high.x) + ", z " + number(low.y) + ".." + number(high.y);
    }
};

Pitch pitch_of(const std::vector<GameObject*>& all) {
    Pitch pitch;
    float largest = 0.0f;
    for (const GameObject* object : all) {
        const auto* collider = object->get_component<engine::Collider>();
        // Walls are left out so that a large, low wall is not taken for the floor.
        if (!collider || collider->is_trigger() || object->compare_tag("Wall"))
            continue;
        const auto box = box_of(*object);
        // heights().y is the top of the box. A slab from -1 to 0 qualifies, and so does one whose
        // top is at 0.4; a platform with its top at 1 does not.
        if (!box || std::abs(box->heights().y) > floor_top_slack)
            continue;
        const glm::vec2 low = box->footprint_min(), high = box->footprint_max();
        // The area of the rectangle along the x and z axes that encloses the floor, so a floor
        // turned about y is measured by its bounds.
        const float area = (high.x - low.x) * (high.y - low.y);
        // Strictly larger, so the first of two equal floors wins and a box without area never
        // replaces the default. The pitch therefore has sides longer than 0, which walls() needs
        // when it divides by an edge's length.
        if (area > largest) {
            largest = area;
            pitch = {low, high, true};
        }
    }
    return pitch;
}

template <class C> std::vector<GameObject*> with(const std::vector<GameObject*>& all) {
    std::vector<GameObject*> found;
    for (GameObject* object : all)
        if (object->get_component<C>())
            found.push_back(object);
    return found;
}

// Exactly one object with component C, tagged `tag`, with a body and a collider.
template <class C>
void one_of(const std::vector<GameObject*>& all, const char* role, const char* type, const char* tag,
            RuleReport& report) {
    // Extra objects are each faulted, but the tag, body and collider are checked on the first one
    // alone.
    const std::vector<GameObject*> found = with<C>(all);
    if (found.empty()) {
        report.fault(nullptr, std::string("no ") + role + ": a level needs one object with " + type);
        return;
    }
    for (std::size_t i = 1; i < found.size(); ++i)
        report.fault(found[i], std::string("a second ") + role + " (" + type + "): a level has exactly one");
    GameObject& object = *found.front();
    if (!object.compare_tag(tag))
        report.fault(&object, std::string("the ") + role + " must be tagged \"" + tag + "\", not \"" +
                                  object.tag() + "\"");
    if (!object.get_component<engine::Rigidbody>() || !object.get_component<engine::Collider>())
        report.fault(&object, std::string("the ") + role + " needs a Rigidbody and a collider");
}

// Reads the whole tree, so an inactive player satisfies the rule and an inactive second one is
// still a fault.
void characters_and_ball(Tops tops, RuleReport& report) {
    const auto all = every_object(tops);
    one_of<PlayerController>(all, "player", "PlayerController", "Player", report);
    one_of<EnemyController>(all, "opponent", "EnemyController", "Enemy", report);
    one_of<Ball>(all, "ball", "Ball", "Ball", report);
}

bool is_trigger_volume(const GameObject& object) {
    const auto* volume = object.get_component<engine::Collider>();
    return volume && volume->is_trigger();
}

// The goals of a side: trigger volumes with the goal's tag. None is a fault (that side can never be
// scored on); a second one, or one in the other half, plays.
void goal(const std::vector<GameObject*>& all, const char* tag, bool player_half, RuleReport& report) {
    // Two lists keep two faults apart: nothing carries the tag at all, or something does but has
    // no trigger collider.
    std::vector<const GameObject*> tagged, goals;
    for (const GameObject* object : all)
        if (object->compare_tag(tag)) {
            tagged.push_back(object);
            if (is_trigger_volume(*object))
                goals.push_back(object);
        }
    if (tagged.empty()) {
        report.fault(nullptr, std::string("no goal tagged \"") + tag + "\": the " +
                                  (player_half ? "opponent" : "player") + " could never score");
        return;
    }
    if (goals.empty()) {
        report.fault(tagged.front(), std::string("the \"") + tag + "\" goal needs a trigger collider");
        return;
    }
    for (std::size_t i = 1; i < goals.size(); ++i)
        report.warn(goals[i], std::string("a second \"") + tag + "\" goal: the " +
                                  (player_half ? "player" : "opponent") + " has two goals to defend");
    for (const GameObject* found : goals) {
        const float z = found->transform().position().z;
        // A goal exactly on z = 0 is warned about for either side, as it stands in neither half.
        if (player_half ? z >= 0.0f : z <= 0.0f)
            report.warn(found, std::string("the \"") + tag + "\" goal stands in the " +
                                   (player_half ? "opponent's half (z >= 0): the player's goal is at z < 0"
                                                : "player's half (z <= 0): the opponent's goal is at z > 0"));
    }
}

void goals(Tops tops, RuleReport& report) {
    const auto all = active_objects(tops);
    goal(all, "PlayerGoal", true, report);
    goal(all, "EnemyGoal", false, report);
}

// Whether a ball leaving the pitch at `edge` (at flight height) outward along `out` meets a wall, on the
// floor just inside the edge or within reach beyond it.
bool closed(const std::vector<Box>& walls, glm::vec3 edge, const glm::vec3& out) {
    // Steps of 0.125 from 1 inside the edge to 2 beyond it, 25 points in all. The step is exact in
    // binary, so the sum does not drift and the last point lies at 2.
    for (float along = -wall_inset; along <= wall_reach; along += edge_step / 2.0f) {
        const glm::vec3 point = edge + out * along;
        for (const Box& wall : walls)
            if (wall.contains(point))
                return true;
    }
    return false;
}

void walls(Tops tops, RuleReport& report) {
    const auto all = active_objects(tops);
    const auto walls = wall_boxes(all);
    const Pitch pitch = pitch_of(all);
    struct Edge {
        std::string name;
        glm::vec3 from, to, out;
    };
    const glm::vec2 lo = pitch.low, hi = pitch.high;
    // Walls are tested at the ball's flight height, so one that ends below it leaves the edge
    // open.
    const float y = flight_height;
    const Edge edges[] = {
        {"left side (x = " + number(lo.x) + ")", {lo.x, y, lo.y}, {lo.x, y, hi.y}, {-1, 0, 0}},
        {"right side (x = " + number(hi.x) + ")", {hi.x, y, lo.y}, {hi.x, y, hi.y}, {1, 0, 0}},
        {"player's end (z = " + number(lo.y) + ")", {lo.x, y, lo.y}, {hi.x, y, lo.y}, {0, 0, -1}},
        {"opponent's end (z = " + number(hi.y) + ")", {lo.x, y, hi.y}, {hi.x, y, hi.y}, {0, 0, 1}},
    };
    for (const Edge& edge : edges) {
        const float length = glm::length(edge.to - edge.from);
        for (float at = 0.0f; at <= length; at += edge_step) {
            // at / length runs from 0 to 1 along the edge. An edge 10 long is tested at 41 points,
            // both corners included.
            const glm::vec3 point = edge.from + (edge.to - edge.from) * (at / length);
            if (!closed(walls, point, edge.out)) {
                report.warn(nullptr,
                            "the pitch's " + edge.name + " is open at " + position_text(point) +
                                ": the ball leaves the pitch there unless a wall (tag \"Wall\", a box "
                                "collider) stands within " +
                                number(wall_reach) + " of the edge");
                // One warning for an edge is enough; it names the first open point.
                break;
            }
        }
    }
}

float distance_to_segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2& nearest) {
    const glm::vec2 ab = b - a;
    // How far along the segment the nearest point lies, kept between its ends. For p (3, 1) and a
    // segment from (0, 0) to (2, 0), 6 / 4 = 1.5 is cut to 1, so the nearest point is (2, 0) and
    // the distance about 1.41. When both ends coincide, t is 0 and nothing is divided by zero.
    const float t =
        glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    nearest = a + ab * t;
    return glm::distance(p, nearest);
}

bool inside_footprint(glm::vec2 p, const std::array<glm::vec2, 4>& corners) {
    bool inside = true;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        // Positive when p lies on the inner side of the edge from a to b, given the corner order
        // of Box::footprint. From (-1, -1) to (1, -1), the point (0, 0) gives 2 * 1 - 0 = 2. A
        // zero, on the edge's line, counts as inside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        inside = inside && cross >= 0.0f;
    }
    return inside;
}

// The gap between two footprints (0 when they overlap) and the point midway across it.
float gap_between(const Box& a, const Box& b, glm::vec2& middle) {
    const auto fa = a.footprint(), fb = b.footprint();
    float best = INFINITY;
    // Between two footprints that stand apart, the shortest distance starts at a corner of one of
    // them. It may be either one, so the corners of each are measured against the edges of the
    // other.
    for (const auto& [from, to] : {std::pair{fa, fb}, std::pair{fb, fa}})
        for (const glm::vec2& corner : from) {
            if (inside_footprint(corner, to)) {
                middle = corner;
                return 0.0f;
            }
            for (std::size_t i = 0; i < 4; ++i) {
                glm::vec2 nearest{0.0f};
                const float d = distance_to_segment(corner, to[i], to[(i + 1) % 4], nearest);
                if (d < best) {
                    best = d;
                    // For facing sides at x = 1 and x = 1.4 the gap is 0.4 and the middle lies at
                    // x = 1.2. The warning points there.
                    middle = (corner + nearest) / 2.0f;
                }
            }
        }
    return best;
}

float ball_diameter(const std::vector<GameObject*>& all) {
    for (const GameObject* object : all)
        if (object->get_component<Ball>())
            if (const auto* sphere = object->get_component<engine::SphereCollider>()) {
                const glm::vec3 scale = glm::abs(object->transform().lossy_scale());
                // The largest axis scales the radius: 0.35 under a scale of (1, 2, 1) gives a
                // diameter of 1.4. Too large a value here makes slots() warn about wider gaps, too
                // small a one hides narrow ones.
                return 2.0f * sphere->radius() * std::max({scale.x, scale.y, scale.z});
            }
    return usual_ball_diameter;
}

// Walls at flight height that leave a slot narrower than the ball: the ball's look-ahead follows its
// centre, sees no wall through the slot, and the ball ends up in the slot or behind the walls.
void slots(Tops tops, RuleReport& report) {
    const auto all = active_objects(tops);
    std::vector<Box> walls = wall_boxes(all);
    // Walls wholly above or below the flight height cannot form a slot for the ball, so they leave
    // before the pairs are compared.
    std::erase_if(walls, [](const Box& wall) {
        const glm::vec2 heights = wall.heights();
        return flight_height < heights.x || flight_height > heights.y;
    });
    const float ball = ball_diameter(all);
    // j stays below i, so each pair is compared once and no wall with itself. The warning sits on
    // the later wall and names the earlier one.
    for (std::size_t i = 0; i < walls.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            glm::vec2 middle{0.0f};
            const float gap = gap_between(walls[i], walls[j], middle);
            // With a ball of 0.7, a gap of 0.4 is a slot, while 0.005 counts as walls that meet
            // and 0.8 lets the ball through.
            if (gap > touching && gap < ball)
                report.warn(walls[i].object,
                            "leaves a slot " + number(gap) + " wide at " +
                                position_text({middle.x, flight_height, middle.y}) + " beside \"" +
                                walls[j].object->name() + "\", narrower than the ball (" + number(ball) +
                                "): its look-ahead passes the slot and the ball sticks in it; "
                                "close the walls or part them wider");
        }
}

void inside(Tops tops, RuleReport& report) {
    const auto all = every_object(tops);
    const Pitch pitch = pitch_of(active_objects(tops));
    // The bounds come from the active floor, but inactive objects are held to them too. Only an
    // object's position is compared, not its size.
    const glm::vec2 low = pitch.low - arena_rim, high = pitch.high + arena_rim;
    for (const GameObject* object : all) {
        const glm::vec3 p = object->transform().position();
        if (p.x < low.x || p.x > high.x || p.z < low.y || p.z > high.y || p.y < arena_lowest ||
            p.y > arena_highest)
            report.warn(object, "stands at " + position_text(p) +
                                    ", beyond the arena (the pitch and a rim of " + number(arena_rim) +
                                    "): x " + number(low.x) + ".." + number(high.x) + ", z " + number(low.y) +
                                    ".." + number(high.y) + ", y " + number(arena_lowest) + ".." +
                                    number(arena_highest));
    }
}

void portals(Tops tops, RuleReport& report) {
    for (const GameObject* object : every_object(tops)) {
        const auto* portal = object->get_component<Portal>();
        if (!portal)
            continue;
        // The order matters: a missing link is ruled out before it is followed, and a self link
        // before the partner's own link is read. A to B and back to A is quiet; A to B to C warns
        // on A. If B links to nothing or to itself, A stays quiet because that warning belongs to
        // B.
        if (!portal->port)
            report.warn(object, "the portal links to no portal: a ball entering it goes on through; set "
                                "\"port\" to its partner");
        else if (&portal->port->game_object() == object)
            report.warn(object,
                        "the portal links to itself: a ball entering it goes on through; set \"port\" "
                        "to its partner");
        else if (const Portal* back = portal->port->port; back != portal && back && back != portal->port)
            report.warn(object, "the portal's partner \"" + portal->port->game_object().name() +
                                    "\" links on to \"" + back->game_object().name() +
                                    "\": a ball sent there does not come back this way");
    }
}

void moving_obstacles(Tops tops, RuleReport& report) {
    const Pitch pitch = pitch_of(active_objects(tops));
    for (const GameObject* object : every_object(tops)) {
        const auto* moving = object->get_component<Moving>();
        if (!moving || moving->moveType == MoveType::Rotate)
            continue;
        const glm::vec3 start = object->transform().position();
        // moveSide is an offset from the start whose y goes to z: from (1, 0, 2) with moveSide (3,
        // -1) the end is (4, 0, 1). The pitch is a rectangle, so when both ends are on it, the
        // path between them is too.
        const glm::vec3 end = start + glm::vec3(moving->moveSide.x, 0.0f, moving->moveSide.y);
        if (!pitch.holds(start) || !pitch.holds(end))
            report.warn(object, "the obstacle slides from " + position_text(start) + " to " +
                                    position_text(end) + ", off the pitch (" + pitch.extent() + ")");
    }
}

// The first ball in tree order, the same one that one_of judges, or null. Callers then leave
// quietly, since characters_and_ball already faults a missing ball.
const GameObject* the_ball(const std::vector<GameObject*>& all) {
    for (const GameObject* object : all)
        if (object->get_component<Ball>())
            return object;
    return nullptr;
}

// The ball rebounds only off what its look-ahead sees: every block, wall, helper and bomb must be on a
// layer of its collision mask. One warning per layer left out, on the ball, naming what it would pass.
void look_ahead_layers(Tops tops, RuleReport& report) {
    const auto all = every_object(tops);
    const GameObject* ball = the_ball(all);
    if (!ball)
        return; // the characters rule says so
    const engine::LayerMask mask = ball->get_component<Ball>()->collisionMask;
    // Grouping by layer keeps a level with dozens of blocks on one wrong layer down to a single
    // warning.
    std::map<int, std::vector<const GameObject*>> passed; // by layer
    for (const GameObject* object : all) {
        const bool surface = object->compare_tag("Block") || object->compare_tag("Wall") ||
                             object->compare_tag("Helper") || object->compare_tag("Bomba");
        // An object without a collider is not counted, whatever its tag.
        if (surface && object->get_component<engine::Collider>() && !mask.contains(object->layer()))
            passed[object->layer()].push_back(object);
    }
    for (const auto& [layer, objects] : passed) {
        std::string names = "\"" + objects.front()->name() + "\"";
        // Three objects read as the first one's name "and 2 more".
        if (objects.size() > 1)
            names += " and " + std::to_string(objects.size() - 1) + " more";
        report.warn(ball, "the ball's collisionMask leaves out layer \"" +
                              std::string(report.project().layer_name(layer)) + "\" of " + names +
                              ": the ball would fly through; add the layer to the mask");
    }
}

// What the ball needs to play as designed: a speed, the layer the finger's ray passes, a start in play.
void the_ball_itself(Tops tops, RuleReport& report) {
    const auto all = every_object(tops);
    const GameObject* ball = the_ball(all);
    if (!ball)
        return;
    // Zero and negative speeds are both reported.
    if (ball->get_component<Ball>()->speed <= 0.0f)
        report.warn(ball, "the ball's speed is " + number(ball->get_component<Ball>()->speed) +
                              ": it never flies off a throw; the shipped ball flies at 14");
    if (report.project().layer_name(ball->layer()) != "Ignore Raycast")
        report.warn(ball,
                    "the ball is on layer \"" + std::string(report.project().layer_name(ball->layer())) +
                        "\": on \"Ignore Raycast\" the finger's ray passes it, as it passes the characters");
    const glm::vec3 start = ball->transform().position();
    for (const GameObject* object : active_objects(tops)) {
        if (!(object->compare_tag("PlayerGoal") || object->compare_tag("EnemyGoal")) ||
            !is_trigger_volume(*object))
            continue;
        // Tests the ball's centre against the goal's box, so a ball that only overlaps the goal's
        // edge is not reported.
        if (const auto box = box_of(*object); box && box->contains(start))
            report.warn(ball, "the ball starts inside the goal \"" + object->name() +
                                  "\": the match would open with a goal");
    }
}

// A solid collider under each character's start, on a layer the finger's ray meets: the player's
// character stands on it and the player control aims where the ray meets it.
void floor_under_characters(Tops tops, RuleReport& report) {
    const auto all = active_objects(tops);
    // If the project has no layer of this name the optional is empty, and comparing any layer with
    // it below gives "not equal", so every solid box may serve as floor.
    const std::optional<int> passed_by_ray = report.project().layer_index("Ignore Raycast");
    std::vector<Box> floors;
    for (const GameObject* object : all) {
        const auto* collider = object->get_component<engine::Collider>();
        if (collider && !collider->is_trigger() && object->layer() != passed_by_ray)
            if (const auto box = box_of(*object))
                floors.push_back(*box);
    }
    for (const GameObject* character : all) {
        if (!character->get_component<PlayerController>() && !character->get_component<EnemyController>())
            continue;
        const glm::vec3 at = character->transform().position();
        const bool held = std::any_of(floors.begin(), floors.end(), [&](const Box& floor) {
            const glm::vec2 heights = floor.heights();
            // The floor's top may lie at most 0.01 above the character's position, with no limit
            // on how far below. The box is then tested at its own mid height, which leaves x and z
            // to decide: for a level floor from -1 to 0, the tested point is at y = -0.5.
            return heights.y <= at.y + touching &&
                   floor.contains({at.x, (heights.x + heights.y) / 2.0f, at.z});
        });
        if (!held)
            report.warn(character,
                        "no floor under " + position_text(at) +
                            ": a solid collider there, on a layer the finger's ray meets (not \"Ignore "
                            "Raycast\"), carries the character and the player's aim");
    }
}

void helpers_and_props(Tops tops, RuleReport& report) {
    // The checks below are independent, so one object can collect several warnings.
    for (const GameObject* object : every_object(tops)) {
        if (object->get_component<Helpers>() && std::abs(object->transform().position().z) < touching)
            report.warn(object,
                        "the helper starts on the centre line (z = 0), which picks no side: below 0 it "
                        "plays for the player, above 0 for the opponent");
        // Climbs from the marker's parent towards the root, so the character is found at any depth
        // above the marker, not just as its direct parent.
        if (const auto* player = object->get_component<PlayerController>(); player && player->point)
            for (const GameObject* up = player->point->parent(); up; up = up->parent())
                if (up == object) {
                    report.warn(object,
                                "the aim marker \"" + player->point->name() +
                                    "\" is under the character, which turns to face it and carries it "
                                    "away from the aim: make it an object of the template's root");
                    break;
                }
        if (object->get_component<Bomba>() && !is_trigger_volume(*object))
            report.warn(object, "the bomb's collider is not a trigger: the ball rebounds off it instead of "
                                "setting it off");
        // The object's own scale, not the one combined with its parents, so a bad scale is
        // reported on the object that sets it and not again on everything below.
        const glm::vec3 scale = object->transform().local_scale();
        const float low = std::min({scale.x, scale.y, scale.z}), high = std::max({scale.x, scale.y, scale.z});
        if (low <= 0.0f || high > largest_scale)
            report.warn(object, "has a scale of " + position_text(scale) +
                                    ": keep each axis above 0 (0 flattens it to nothing, below 0 turns it "
                                    "inside out) and at most " +
                                    number(largest_scale));
    }
}

// Two objects of one name under one parent: a reference by name reaches only the first.
// The children of a second one are not named again.
void names(Tops tops, RuleReport& report) {
    // Keyed by path, so equal names under different parents do not clash.
    std::map<std::string, const GameObject*> seen;
    std::set<const GameObject*> seconds;
    for (const GameObject* object : every_object(tops)) {
        // Children of a second object would repeat the paths of the first one's children. Adding
        // them to the set as well carries the silence down to every depth below.
        if (seconds.contains(object->parent())) {
            seconds.insert(object);
            continue;
        }
        // emplace keeps the object already stored, so the first holder of a path stays the first
        // and each later one is reported.
        const auto [first, fresh] = seen.emplace(object->path(), object);
        if (!fresh && seconds.insert(object).second)
            report.warn(object, "a second object named \"" + object->name() +
                                    "\" beside the first: references by "
                                    "name reach only the first; give each its own name");
    }
}

// A plain prefix test. The folder must end in "/", or "levels" would also match a file under
// "levels_old/".
bool in_folder(std::string_view relative, std::string_view folder) {
    return relative.starts_with(folder);
}

// Levels and tutorial steps, and any other file holding a player, an opponent or a ball, but the parts
// of levels (rigs) and scenes.
bool is_level(std::string_view relative, Tops tops) {
    // The folder decides before the tree is walked. A rig that holds a player must not be judged
    // as a level, so the rigs and scenes test has to come before the search for characters.
    if (in_folder(relative, "levels/") || in_folder(relative, "tutorial/"))
        return true;
    if (in_folder(relative, "rigs/") || in_folder(relative, "scenes/"))
        return false;
    for (const GameObject* object : every_object(tops))
        if (object->get_component<PlayerController>() || object->get_component<EnemyController>() ||
            object->get_component<Ball>())
            return true;
    return false;
}

} // namespace

// A new rule takes effect only once it is added to this list, and it must have the same parameters
// as the others, since the loop deduces one pointer type for all of them.
void register_level_rules(engine::FileRules& rules) {
    for (auto* rule : {characters_and_ball, goals, walls, slots, inside, portals, moving_obstacles,
                       look_ahead_layers, the_ball_itself, floor_under_characters, helpers_and_props, names})
        rules.add(is_level, rule);
}
