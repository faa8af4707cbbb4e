#include "game/levels/LevelRules.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/common/Pitch.hpp"
#include "game/props/Moving.hpp"
#include "game/props/Portal.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/data/FileRules.hpp"
#include "platform/data/ProjectSettings.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RuleReport;
using Tops = std::span<GameObject* const>;

using pitch::arena_half_length;
using pitch::arena_half_width;
// The arena's floor and ceiling (its extent across is the pitch's, Pitch.hpp).
constexpr float arena_lowest = -2.0f;
constexpr float arena_highest = 10.0f;
// How far behind the pitch's edge a wall may stand (a goal's back wall stands 1.5 behind its mouth).
constexpr float wall_reach = 2.0f;
// Spacing of the points along the pitch's edge that must each be closed by a wall.
constexpr float edge_step = 0.25f;

void collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children())
        collect(*child, out);
}

std::vector<GameObject*> every_object(Tops tops) {
    std::vector<GameObject*> all;
    for (GameObject* top : tops)
        collect(*top, all);
    return all;
}

// A number as a designer writes it: at most two decimals, no trailing zeros.
std::string number(float v) {
    std::string text = std::to_string(std::round(v * 100.0f) / 100.0f);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string position_text(const glm::vec3& p) {
    std::string text = "(";
    text += number(p.x);
    text += ", ";
    text += number(p.y);
    text += ", ";
    text += number(p.z);
    text += ")";
    return text;
}

// Exactly one object with component C, tagged `tag`, with a body and a collider.
template <class C>
void one_of(const std::vector<GameObject*>& all, const char* role, const char* type, const char* tag,
            RuleReport& report) {
    std::vector<GameObject*> found;
    for (GameObject* object : all)
        if (object->get_component<C>())
            found.push_back(object);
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

void characters_and_ball(Tops tops, RuleReport& report) {
    const auto all = every_object(tops);
    one_of<PlayerController>(all, "player", "PlayerController", "Player", report);
    one_of<EnemyController>(all, "opponent", "EnemyController", "Enemy", report);
    one_of<Ball>(all, "ball", "Ball", "Ball", report);
}

// A goal: a trigger volume with the goal's tag, in its own half.
void goal(const std::vector<GameObject*>& all, const char* tag, bool player_half, RuleReport& report) {
    const GameObject* found = nullptr;
    for (const GameObject* object : all)
        if (object->compare_tag(tag)) {
            if (found) {
                report.fault(object, std::string("a second \"") + tag + "\" goal: a level has one of each");
                continue;
            }
            found = object;
        }
    if (!found) {
        report.fault(nullptr, std::string("no goal tagged \"") + tag + "\": the " +
                                  (player_half ? "opponent" : "player") + " could never score");
        return;
    }
    const auto* volume = found->get_component<engine::Collider>();
    if (!volume || !volume->is_trigger())
        report.fault(found, std::string("the \"") + tag + "\" goal needs a trigger collider");
    const float z = found->transform().position().z;
    if (player_half ? z >= 0.0f : z <= 0.0f)
        report.fault(found, std::string("the \"") + tag + "\" goal must stand in the " +
                                (player_half ? "player's half (z < 0)" : "opponent's half (z > 0)"));
}

void goals(Tops tops, RuleReport& report) {
    const auto all = every_object(tops);
    goal(all, "PlayerGoal", true, report);
    goal(all, "EnemyGoal", false, report);
}

struct WallBox {
    glm::vec3 centre;
    glm::quat rotation;
    glm::vec3 half;
    bool contains(const glm::vec3& point) const {
        const glm::vec3 local = glm::inverse(rotation) * (point - centre);
        return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
    }
};

std::vector<WallBox> wall_boxes(const std::vector<GameObject*>& all) {
    std::vector<WallBox> boxes;
    for (const GameObject* object : all) {
        if (!object->compare_tag("Wall"))
            continue;
        const auto* box = object->get_component<engine::BoxCollider>();
        if (!box || box->is_trigger())
            continue;
        const glm::vec3 scale = object->transform().lossy_scale();
        const glm::quat rotation = object->transform().rotation();
        boxes.push_back({object->transform().position() + rotation * (box->center() * scale), rotation,
                         0.5f * box->size() * glm::abs(scale)});
    }
    return boxes;
}

// Whether a ball leaving the pitch at `edge` (at flight height) outward along `out` meets a wall.
bool closed(const std::vector<WallBox>& walls, glm::vec3 edge, const glm::vec3& out) {
    for (float along = 0.0f; along <= wall_reach; along += edge_step / 2.0f) {
        const glm::vec3 point = edge + out * along;
        for (const WallBox& wall : walls)
            if (wall.contains(point))
                return true;
    }
    return false;
}

void walls(Tops tops, RuleReport& report) {
    const auto walls = wall_boxes(every_object(tops));
    struct Edge {
        const char* name;
        glm::vec3 from, to, out;
    };
    const float w = pitch::half_width, l = pitch::half_length, y = pitch::flight_height;
    const Edge edges[] = {
        {"left side (x = -8)", {-w, y, -l}, {-w, y, l}, {-1, 0, 0}},
        {"right side (x = 8)", {w, y, -l}, {w, y, l}, {1, 0, 0}},
        {"player's end (z = -15)", {-w, y, -l}, {w, y, -l}, {0, 0, -1}},
        {"opponent's end (z = 15)", {-w, y, l}, {w, y, l}, {0, 0, 1}},
    };
    for (const Edge& edge : edges) {
        const float length = glm::length(edge.to - edge.from);
        for (float at = 0.0f; at <= length; at += edge_step) {
            const glm::vec3 point = edge.from + (edge.to - edge.from) * (at / length);
            if (!closed(walls, point, edge.out)) {
                report.fault(nullptr, std::string("the pitch's ") + edge.name + " is open at " +
                                          position_text(point) +
                                          ": a wall (tag \"Wall\", a box collider) must stand there");
                break;
            }
        }
    }
}

bool inside_arena(const glm::vec3& p) {
    return std::abs(p.x) <= arena_half_width && std::abs(p.z) <= arena_half_length && p.y >= arena_lowest &&
           p.y <= arena_highest;
}

bool on_pitch(const glm::vec3& p) {
    return std::abs(p.x) <= pitch::half_width && std::abs(p.z) <= pitch::half_length;
}

void inside(Tops tops, RuleReport& report) {
    for (const GameObject* object : every_object(tops)) {
        const glm::vec3 p = object->transform().position();
        if (!inside_arena(p))
            report.fault(object, "stands at " + position_text(p) + ", outside the arena: keep it within x " +
                                     number(-arena_half_width) + ".." + number(arena_half_width) + ", z " +
                                     number(-arena_half_length) + ".." + number(arena_half_length) + ", y " +
                                     number(arena_lowest) + ".." + number(arena_highest));
    }
}

void portals(Tops tops, RuleReport& report) {
    for (const GameObject* object : every_object(tops)) {
        const auto* portal = object->get_component<Portal>();
        if (!portal)
            continue;
        if (!portal->port)
            report.fault(object, "the portal links to no portal: set \"port\" to its partner");
        else if (&portal->port->game_object() == object)
            report.fault(object, "the portal links to itself: set \"port\" to its partner");
        else if (const Portal* back = portal->port->port;
                 back != portal && back && back != portal->port) // a broken partner has a fault of its own
            report.fault(object, "the portal's partner \"" + portal->port->game_object().name() +
                                     "\" does not link back: portals come in pairs linked both ways");
    }
}

void moving_obstacles(Tops tops, RuleReport& report) {
    for (const GameObject* object : every_object(tops)) {
        const auto* moving = object->get_component<Moving>();
        if (!moving || moving->moveType == MoveType::Rotate)
            continue;
        const glm::vec3 start = object->transform().position();
        const glm::vec3 end = start + glm::vec3(moving->moveSide.x, 0.0f, moving->moveSide.y);
        if (!on_pitch(start) || !on_pitch(end))
            report.fault(object, "the obstacle slides from " + position_text(start) + " to " +
                                     position_text(end) +
                                     ", off the pitch: keep both ends within x -8..8, "
                                     "z -15..15");
    }
}

// The ball rebounds only off what its look-ahead sees: every block, wall, helper and bomb must be on a
// layer of its collision mask. One fault per layer left out, on the ball, naming what it would pass.
void look_ahead_layers(Tops tops, RuleReport& report) {
    const auto all = every_object(tops);
    const GameObject* ball = nullptr;
    for (const GameObject* object : all)
        if (object->get_component<Ball>()) {
            ball = object;
            break;
        }
    if (!ball)
        return; // the characters rule says so
    const engine::LayerMask mask = ball->get_component<Ball>()->collisionMask;
    std::map<int, std::vector<const GameObject*>> passed; // by layer
    for (const GameObject* object : all) {
        const bool surface = object->compare_tag("Block") || object->compare_tag("Wall") ||
                             object->compare_tag("Helper") || object->compare_tag("Bomba");
        if (surface && object->get_component<engine::Collider>() && !mask.contains(object->layer()))
            passed[object->layer()].push_back(object);
    }
    for (const auto& [layer, objects] : passed) {
        std::string names = "\"" + objects.front()->name() + "\"";
        if (objects.size() > 1)
            names += " and " + std::to_string(objects.size() - 1) + " more";
        report.fault(ball, "the ball's collisionMask leaves out layer \"" +
                               std::string(report.project().layer_name(layer)) + "\" of " + names +
                               ": the ball would fly through; add the layer to the mask");
    }
}

} // namespace

void register_level_rules(engine::FileRules& rules) {
    for (const char* folder : {"levels/", "tutorial/"}) {
        rules.add(folder, characters_and_ball);
        rules.add(folder, goals);
        rules.add(folder, walls);
        rules.add(folder, inside);
        rules.add(folder, portals);
        rules.add(folder, moving_obstacles);
        rules.add(folder, look_ahead_layers);
    }
}
