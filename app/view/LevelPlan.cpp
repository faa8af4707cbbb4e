#include "app/view/LevelPlan.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/props/Bomba.hpp"
#include "game/props/Moving.hpp"
#include "game/props/Portal.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using Kind = PlanShape::Kind;

std::string names_of(const engine::GameObject& object, const engine::GameObject& root) {
    std::string names = object.name();
    // Stops below the root, so an object Left under Goals under the root is named "Goals/Left".
    for (const engine::GameObject* up = object.parent(); up && up != &root; up = up->parent())
        names = up->name() + "/" + names;
    return names;
}

// The x-z extent of a box of half extents `half` about `centre`, turned by `rotation`: its corners' reach
// along x and z however it is turned.
void turned_box(glm::vec3 centre, glm::vec3 half, const glm::quat& rotation, glm::vec2& plan_centre,
                glm::vec2& plan_half) {
    const glm::vec3 x_axis = rotation * glm::vec3(half.x, 0, 0), y_axis = rotation * glm::vec3(0, half.y, 0),
                    z_axis = rotation * glm::vec3(0, 0, half.z);
    plan_centre = {centre.x, centre.z};
    plan_half = {std::abs(x_axis.x) + std::abs(y_axis.x) + std::abs(z_axis.x),
                 std::abs(x_axis.z) + std::abs(y_axis.z) + std::abs(z_axis.z)};
}

// The x-z footprint of the object's collider (or of its scale when it has none), as an axis-aligned box
// around it however it is turned.
void footprint(const engine::GameObject& object, PlanShape& shape) {
    const glm::vec3 scale = glm::abs(object.transform().lossy_scale());
    glm::vec3 half = scale * 0.5f;
    glm::vec3 centre = object.transform().position();
    const glm::quat rotation = object.transform().rotation();
    if (const auto* box = object.get_component<engine::BoxCollider>()) {
        half = box->size() * scale * 0.5f;
        centre += rotation * (box->center() * scale);
    } else if (const auto* sphere = object.get_component<engine::SphereCollider>()) {
        const float r = sphere->radius() * std::max({scale.x, scale.y, scale.z});
        half = glm::vec3(r);
        shape.round = true;
    }
    // A flat box keeps the footprint it shows from above, as walls and goals always have.
    turned_box(centre, {half.x, 0.0f, half.z}, rotation, shape.centre, shape.half);
}

// The unit mesh's half extents and centre, as MeshBuilder makes it; the humanoid about as wide as its
// shoulders and arms.
void unit_mesh(engine::MeshKind kind, glm::vec3& half, glm::vec3& centre) {
    using engine::MeshKind;
    centre = glm::vec3(0.0f);
    switch (kind) {
    case MeshKind::Capsule:
    case MeshKind::Cylinder:
        half = {0.5f, 1.0f, 0.5f};
        return;
    case MeshKind::Plane:
        half = {5.0f, 0.0f, 5.0f};
        return;
    case MeshKind::Disc:
        half = {0.5f, 0.0f, 0.5f};
        return;
    case MeshKind::Arrow:
        half = {0.25f, 0.0f, 0.5f};
        centre = {0.0f, 0.0f, 0.5f};
        return;
    case MeshKind::Humanoid:
        half = {0.35f, 0.95f, 0.25f};
        centre = {0.0f, 0.95f, 0.0f};
        return;
    case MeshKind::Box:
    case MeshKind::Sphere:
        break;
    }
    half = glm::vec3(0.5f);
}

void add_mesh(const engine::GameObject& object, const engine::GameObject& root, LevelPlan& plan) {
    const engine::Renderer* renderer = object.get_component<engine::MeshRenderer>();
    engine::MeshKind kind = engine::MeshKind::Humanoid;
    if (const auto* mesh = object.get_component<engine::MeshRenderer>())
        kind = mesh->mesh;
    else
        renderer = object.get_component<engine::SkinnedMeshRenderer>();
    if (!renderer || !renderer->enabled())
        return;
    glm::vec3 half, centre;
    unit_mesh(kind, half, centre);
    const glm::vec3 scale = glm::abs(object.transform().lossy_scale());
    const glm::quat rotation = object.transform().rotation();
    PlanMesh mesh{names_of(object, root)};
    turned_box(object.transform().position() + rotation * (centre * scale), half * scale, rotation,
               mesh.centre, mesh.half);
    mesh.round = kind == engine::MeshKind::Sphere || kind == engine::MeshKind::Cylinder ||
                 kind == engine::MeshKind::Capsule || kind == engine::MeshKind::Disc;
    if (const engine::Material* material = renderer->material(0))
        mesh.colour = material->color;
    plan.meshes.push_back(std::move(mesh));
}

// The first match wins, and components come before tags: a Portal tagged "Wall" is a portal. An
// object with no kind gets no shape, but its children are still visited.
std::optional<Kind> kind_of(const engine::GameObject& object) {
    if (object.get_component<PlayerController>())
        return Kind::Player;
    if (object.get_component<EnemyController>())
        return Kind::Enemy;
    if (object.get_component<Ball>())
        return Kind::Ball;
    if (object.get_component<Portal>())
        return Kind::Portal;
    if (object.get_component<Helpers>())
        return Kind::Helper;
    if (object.get_component<Bomba>())
        return Kind::Bomb;
    if (object.get_component<Moving>())
        return Kind::Obstacle;
    if (object.compare_tag("PlayerGoal"))
        return Kind::PlayerGoal;
    if (object.compare_tag("EnemyGoal"))
        return Kind::EnemyGoal;
    if (object.compare_tag("Wall"))
        return Kind::Wall;
    if (object.compare_tag("Block"))
        return Kind::Block;
    return std::nullopt;
}

void add_motion(const engine::GameObject& object, PlanShape& shape) {
    const glm::vec3 p = object.transform().position();
    if (const auto* helper = object.get_component<Helpers>()) {
        switch (helper->helperType) {
        case HelperType::forward:
            shape.has_path = true;
            // nextStepZ is taken as a world coordinate, unlike the obstacle's moveSide below,
            // which is an offset from the position.
            shape.path_end = {p.x, helper->nextStepZ};
            break;
        case HelperType::side:
            shape.has_path = true;
            shape.path_end = {helper->nextStepX, p.z};
            break;
        case HelperType::circle:
            // Without speed the turn would be zero and the division below would fail; the orbit
            // stays 0, which draws no circle.
            if (helper->speed > 0.0f) {
                // It turns by speed x one physics step per stride: its path is a circle of radius
                // stride / turn, through its start, centred to its right.
                const float turn = helper->speed * object.world().time().fixed_delta;
                // A stride of 0.1 with a turn of 0.02 radians a step gives a radius of 5.
                shape.orbit = Helpers::circle_stride(helper->radius) / turn;
                shape.orbit_centre = {p.x + shape.orbit, p.z};
            }
            break;
        case HelperType::randon:
            shape.square = helper->randomPos;
            break;
        }
    }
    if (const auto* moving = object.get_component<Moving>()) {
        // The two tests exclude one type each, so a type that is neither Rotate nor Move gets both
        // the path and the orbit. The y of moveSide runs along world z.
        if (moving->moveType != MoveType::Rotate) {
            shape.has_path = true;
            shape.path_end = {p.x + moving->moveSide.x, p.z + moving->moveSide.y};
        }
        if (moving->moveType != MoveType::Move) {
            // The sweep is the half diagonal of the footprint: half extents of 3 and 4 give a
            // radius of 5.
            shape.orbit = glm::length(shape.half);
            shape.orbit_centre = shape.centre;
        }
    }
}

// The floor: the largest solid box of no other kind whose top is the playing surface (y = 0).
void consider_floor(const engine::GameObject& object, const engine::GameObject& root, PlanShape& floor) {
    const auto* box = object.get_component<engine::BoxCollider>();
    if (!box || box->is_trigger())
        return;
    const float top =
        object.transform().position().y + 0.5f * box->size().y * object.transform().lossy_scale().y;
    PlanShape candidate{Kind::Floor, names_of(object, root)};
    footprint(object, candidate);
    if (std::abs(top) <= 0.5f && candidate.half.x * candidate.half.y > floor.half.x * floor.half.y)
        floor = candidate;
}

void collect_meshes(const engine::GameObject& object, const engine::GameObject& root, LevelPlan& plan) {
    for (const engine::GameObject* child : object.children())
        if (child->active_self()) {
            add_mesh(*child, root, plan);
            collect_meshes(*child, root, plan);
        }
}

void collect(const engine::GameObject& object, const engine::GameObject& root, LevelPlan& plan,
             std::map<const Portal*, std::size_t>& portals) {
    if (!object.active_self())
        return; // off in the file: not on the pitch
    add_mesh(object, root, plan);
    if (!kind_of(object))
        consider_floor(object, root, plan.shapes.front());
    if (auto kind = kind_of(object)) {
        PlanShape shape{*kind, names_of(object, root)};
        footprint(object, shape);
        add_motion(object, shape);
        if (const auto* portal = object.get_component<Portal>())
            portals[portal] = plan.shapes.size();
        plan.shapes.push_back(std::move(shape));
        if (*kind != Kind::Wall && *kind != Kind::Block && *kind != Kind::Obstacle) {
            collect_meshes(object, root, plan); // the parts of a character, a helper or a portal are drawn
            return;                             // with it, their meshes on their own
        }
    }
    for (const engine::GameObject* child : object.children())
        collect(*child, root, plan, portals);
}

} // namespace

LevelPlan make_level_plan(const engine::GameObject& root) {
    LevelPlan plan;
    // The floor the template holds; without one, the usual pitch, x from -8 to 8, z from -15 to 15.
    plan.shapes.push_back({Kind::Floor, "pitch", {0.0f, 0.0f}, {0.0f, 0.0f}});
    std::map<const Portal*, std::size_t> portals;
    for (const engine::GameObject* child : root.children())
        collect(*child, root, plan, portals);
    if (plan.shapes.front().half == glm::vec2(0.0f))
        plan.shapes.front().half = {8.0f, 15.0f};
    for (const auto& [portal, index] : portals)
        if (const auto partner = portals.find(portal->port); partner != portals.end())
            plan.shapes[index].link = static_cast<int>(partner->second);
    return plan;
}
