#include "game/characters/Helpers.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/Facing.hpp"
#include "game/characters/KnockOut.hpp"
#include "game/characters/KnockedOutBody.hpp"
#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <cmath>

using engine::Access;

namespace {

constexpr float circle_radius_cap = 2.0f;    // a circle radius this large or larger ...
constexpr float circle_radius_used = 1.3f;   // ... is replaced by this
constexpr float circle_step_divisor = 20.0f; // each circle step moves radius / 20
constexpr double pause_seconds = 1.0;        // at each end point
constexpr float far_point = 50.0f;           // helpers face a point this far down their facing axis

// An end of the pacing line is reached with the same tolerance as the arrival: the engine's vector
// equality, a squared distance below 1e-10. Float steps may stop a hair short of an end; compared
// exactly, that end would keep its old target, and the helper would creep onto it and pause again.
bool at_end(float coordinate, float end) {
    const float d = coordinate - end;
    return d * d < 1e-10f;
}

} // namespace

float Helpers::circle_stride(float radius) {
    return (radius >= circle_radius_cap ? circle_radius_used : radius) / circle_step_divisor;
}

void Helpers::reflect(engine::Reflector& r) {
    r.field("helperType", helperType,
            "how the helper moves: pacing along z or x, circling, or to random points");
    r.field("speed", speed, "units per second; radians per second for circle");
    r.field("nextStepZ", nextStepZ, "forward: far end of the pacing line (absolute z)");
    r.field("nextStepX", nextStepX, "side: far end of the pacing line (absolute x)");
    r.field("radius", radius, "circle: step length factor; 2 or more counts as 1.3");
    r.field("randomPos", randomPos, "randon: half-width of the square of targets");
    r.field("render", render, "slot 5, and 1 on the opponent's side: side colour");
    r.field("playerTeam", playerTeam, "colour of player's-side helpers");
    r.field("smoke", smoke, "smoke effect shown while knocked out");
    r.field("walk", walk, Access::State, "walking allowed; false while pausing at an end point");
    r.field("newPos", newPos, Access::State, "current target");
    r.field("centre", centre, Access::State, "circle: next point of the path");
    r.field("randPos", randPos, Access::State, "randon: last drawn point");
    r.field("startPos", startPos, Access::State, "randon: centre of the targets");
    r.field("point01", point01, Access::State, "forward: start z; side: start x");
    r.field("angle", angle, Access::State, "circle: radians");
    r.field("move", move, Access::State, "animator float \"move\": -1 or 1");
    r.field("side", side, Access::State, "animator float \"side\": -1 or 1");
    r.field("startSpeed", startSpeed, Access::State, "copy of speed, not read");
    r.field("run", run, Access::State, "animator bool \"run\"");
    r.field("fireBallMode", fireBallMode, Access::State, "knocked out by the fireball: never moves again");
    r.field("pTeam", pTeam, Access::State, "on the player's side");
    r.field("ball", ball, Access::State);
    r.field("coll", coll, Access::State);
    r.field("rb", rb, Access::State);
    r.field("anim", anim, Access::State);
    r.field("interval", interval, Access::State, "animator update period, frames");
}

void Helpers::awake() {
    ball = world().find_object_of_type<Ball>();
    anim = game_object().get_component_in_children<engine::Animator>();
    coll = get_component<engine::Collider>();
    rb = get_component<engine::Rigidbody>();
    m_knocked_out_body = std::make_unique<KnockedOutBody>();
}

void Helpers::start() {
    startSpeed = speed;
    const glm::vec3 position = transform().position();
    switch (helperType) {
    case HelperType::forward:
        point01 = position.z;
        newPos = {position.x, position.y, nextStepZ};
        break;
    case HelperType::side:
        point01 = position.x;
        newPos = {nextStepX, position.y, position.z};
        break;
    case HelperType::randon:
        startPos = position;
        DrawRandomTarget();
        break;
    case HelperType::circle:
        break;
    }
    SwichColor();
    walk = true;
}

void Helpers::SwichColor() {
    engine::Transform& pose = transform();
    const glm::vec3 position = pose.position();
    if (position.z < 0.0f) {
        face_point(pose, {0.0f, position.y, far_point});
        if (render)
            render->set_color(engine::SkinnedMeshRenderer::shirt_slot, playerTeam);
        pTeam = true;
        game_object().set_name("PlayerHelper");
    }
    if (position.z > 0.0f) {
        face_point(pose, {0.0f, position.y, -far_point});
        pTeam = false;
        game_object().set_name("EnemyHelper");
        const GameManager* match = GameManager::instance.get();
        if (render && match) {
            // The opponent's side colour, as the opponent itself wears it.
            const engine::Color team = match->tutorialMode ? match->TutorialColor : match->curColor;
            render->set_color(engine::SkinnedMeshRenderer::shorts_slot, team);
            render->set_color(engine::SkinnedMeshRenderer::shirt_slot, team);
        }
    }
}

void Helpers::fixed_update() {
    const GameManager* match = GameManager::instance.get();
    if (!match || match->stopGame || fireBallMode)
        run = false;
    else
        Move();
    // The rendered frame's counter: every physics step of such a frame pushes the values.
    if (world().time().frame_count % interval == 0)
        PushAnimator();
}

void Helpers::PushAnimator() {
    if (!anim)
        return;
    anim->set_bool("run", run);
    anim->set_float("move", move);
    anim->set_float("side", side);
}

void Helpers::Move() {
    const GameManager* match = GameManager::instance.get();
    if (match && match->goal) {
        run = false;
        return;
    }
    engine::Transform& pose = transform();
    glm::vec3 position = pose.position();

    if (walk && speed != 0.0f) {
        run = true;
        if (helperType == HelperType::forward)
            move = position.z < newPos.z ? -1.0f : 1.0f;
        else if (helperType == HelperType::side)
            side = position.x < newPos.x ? 1.0f : -1.0f;
    } else {
        run = false;
    }

    // Step time: one physics step, whatever the time scale.
    const float step = world().time().fixed_delta;
    if (helperType == HelperType::circle) {
        if (speed > 0.0f) {
            if (radius >= circle_radius_cap)
                radius = circle_radius_used;
            angle += speed * step;
            // A fixed stride whose direction turns by speed x step: the path is a circle through the
            // start position.
            centre = position +
                     glm::vec3(std::sin(angle), position.y, std::cos(angle)) * radius / circle_step_divisor;
            pose.set_position({centre.x, position.y, centre.z});
        }
        return;
    }

    if (!walk)
        return;
    position = engine::move_towards(position, newPos, speed * step);
    pose.set_position(position);
    if (engine::approx_equal(position, newPos))
        start_routine(StopWalk());
}

engine::Routine Helpers::StopWalk() {
    walk = false;
    co_await engine::wait(0.0);

    // A helper pushed off its end point matches neither end and keeps its old target.
    const glm::vec3 position = transform().position();
    switch (helperType) {
    case HelperType::forward:
        if (at_end(position.z, point01))
            newPos = {position.x, position.y, nextStepZ};
        if (at_end(position.z, nextStepZ))
            newPos = {position.x, position.y, point01};
        break;
    case HelperType::side:
        if (at_end(position.x, point01))
            newPos = {nextStepX, position.y, position.z};
        if (at_end(position.x, nextStepX))
            newPos = {point01, position.y, position.z};
        break;
    case HelperType::randon:
        DrawRandomTarget();
        break;
    case HelperType::circle:
        break;
    }

    co_await engine::wait(pause_seconds);
    walk = true;
}

void Helpers::DrawRandomTarget() {
    const float y = transform().position().y;
    engine::Random& random = world().random();
    // x is drawn before z; both ends of each range can come up.
    const float x = random.range(startPos.x - randomPos, startPos.x + randomPos);
    const float z = random.range(startPos.z - randomPos, startPos.z + randomPos);
    randPos = {x, y, z};
    newPos = {randPos.x, y, randPos.z};
}

void Helpers::keep_knocked_out() {
    KnockedOutBody::keep(game_object(), std::move(m_knocked_out_body));
}

void Helpers::FireBall(bool fire) {
    fireBallMode = fire;
    if (ball)
        ball->inEnemy = false;
    if (coll)
        coll->set_enabled(false);
    if (smoke)
        smoke->set_active(false);
    if (rb) {
        keep_knocked_out();
        knock_out(*rb, anim, ball ? &ball->transform() : nullptr);
    }
}
