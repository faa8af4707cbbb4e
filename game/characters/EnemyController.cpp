#include "game/characters/EnemyController.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/Facing.hpp"
#include "game/characters/KnockOut.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/services/Sound.hpp"

using engine::Access;

namespace {

constexpr double routine_wait = 0.7;  // game seconds, both timed routines
constexpr float wander_budget = 3.0f; // game seconds of walking toward waypoints before a new one
constexpr float chase_radius = 9.0f;  // a loose ball nearer than this is chased
constexpr float chase_height = 1.0f;  // y of chase waypoints
constexpr float run_at_ball_z = 1.0f; // from this ball z on, the opponent runs at the ball itself
constexpr float near_z_limit = 0.5f;  // waypoints never come nearer the centre line than this
constexpr float arrival = 0.3f;       // nearer than this to its waypoint, the opponent stops running

constexpr std::size_t cap_slot = 0; // the cap is a simple shape: one slot

} // namespace

void EnemyController::reflect(engine::Reflector& r) {
    r.field("speed", speed, "walking speed, units per second");
    r.field("body", body, "slots 1 and 5 take the side colour");
    r.field("cap", cap, "slot 0 takes the side colour");
    r.field("smoke", smoke, "hidden when knocked out");
    r.field("outThis", outThis, Access::State, "knocked out by the fireball or a bomb");
    r.field("ball", ball, Access::State);
    r.field("newPos", newPos, Access::State, "current waypoint");
    r.field("targetPostition", targetPostition, Access::State, "point faced");
    r.field("player", player, Access::State);
    r.field("anim", anim, Access::State);
    r.field("boom", boom, Access::State, "set by a bomb blast; not read");
    r.field("rb", rb, Access::State);
    r.field("bColl", bColl, Access::State);
    r.field("fireBallMode", fireBallMode, Access::State,
            "hit by the fireball: walking suspended until recovery");
    r.field("newCheckPoint", newCheckPoint, Access::State, "a new waypoint may be chosen");
    r.field("run", run, Access::State, "animator bool \"run\"");
    r.field("hit", hit, Access::State, "the \"hit\" of the current shot has fired");
    r.field("shotPending", shotPending, Access::State, "a ShootDelay waits: one shot at a time");
    r.field("blocking", blocking, Access::State, "in trigger contact with a block");
    r.field("move", move, Access::State, "animator float \"move\": -1 or 1");
    r.field("zPosLimit", zPosLimit, Access::State, "far bound of waypoint z");
    r.field("walkTime", walkTime, Access::State, "wandering budget, seconds");
    r.field("fireballTimer", fireballTimer, Access::State, "knock-out countdown, game seconds");
    r.field("fireballExpPos", fireballExpPos, Access::State,
            "where the opponent was knocked out; put back there");
    r.field("interval", interval, Access::State, "animator update period, frames");
}

void EnemyController::awake() {
    ball = world().find_object_of_type<Ball>();
    player = world().find_object_of_type<PlayerController>();
    anim = game_object().get_component_in_children<engine::Animator>();
    rb = get_component<engine::Rigidbody>();
    bColl = get_component<engine::BoxCollider>();
}

void EnemyController::start() {
    // The match reset has read the height the template gives (0 or below: a one-goal match). From here on
    // the opponent stands at the height it walks at, so its model stands on the pitch from the start
    // rather than a unit inside it until the first step lifts it to its first waypoint.
    glm::vec3 position = transform().position();
    if (position.y != chase_height) {
        position.y = chase_height;
        transform().set_position(position);
    }
    newPos = transform().position();
    newCheckPoint = true;
    SwichColor();
}

void EnemyController::SwichColor() {
    const GameManager* match = GameManager::instance.get();
    if (!match)
        return;
    const engine::Color side = match->tutorialMode ? match->TutorialColor : match->curColor;
    if (cap)
        cap->set_color(cap_slot, side);
    if (body) {
        body->set_color(engine::SkinnedMeshRenderer::shorts_slot, side);
        body->set_color(engine::SkinnedMeshRenderer::shirt_slot, side);
    }
}

void EnemyController::update() {
    GameManager* match = GameManager::instance.get();
    if (!match)
        return;
    if (outThis) {
        if (rb)
            fly_knocked_out(*rb, transform(), fireballExpPos.y,
                            world().system<engine::Physics>().settings().gravity, world().time().delta);
        fireballTimer -= world().time().delta;
        if (fireballTimer <= 0.0f)
            Recover();
        match->BOOM = true; // on every knocked-out frame, the recovery frame included
        return;
    }
    if (!match->stopGame && !fireBallMode)
        Move();
    if (world().time().frame_count % interval == 0) {
        if (match->goal || match->stopGame)
            run = false;
        if (anim) {
            anim->set_bool("run", run);
            anim->set_float("move", move);
        }
    }
}

void EnemyController::Recover() {
    fireBallMode = false;
    if (ball)
        ball->enemyOut = false;
    transform().set_position(fireballExpPos);
    if (anim)
        anim->set_bool("run", run);
    if (bColl)
        bColl->set_enabled(true);
    if (smoke)
        smoke->set_active(true);
    if (rb)
        rb->set_kinematic(true);
    outThis = false;
    fireballTimer = knock_out_seconds;
}

void EnemyController::Move() {
    const GameManager* match = GameManager::instance.get();
    if (!match || !ball)
        return;
    engine::Transform& pose = transform();
    const glm::vec3 ball_at = ball->transform().position();
    if (match->goal) {
        // Stands and watches the ball; the body keeps its kinematic flag.
        targetPostition = {ball_at.x, pose.position().y, ball_at.z};
        face_point(pose, targetPostition);
        return;
    }

    if (rb)
        rb->set_kinematic(!blocking);
    const float step = speed * world().time().delta;
    // Tested in this order; with both flags set the wandering and the shooting rules both run.
    if (ball->inPlayer)
        Wander(step);
    if (!ball->inPlayer && !ball->inEnemy)
        Chase(step);
    if (ball->inEnemy)
        HoldAndShoot(step);
    if (ball->inPlayer || ball->inEnemy)
        UpdateRun();
    face_point(pose, targetPostition);
}

void EnemyController::Wander(float step) {
    engine::Transform& pose = transform();
    const glm::vec3 position = engine::move_towards(pose.position(), newPos, step);
    pose.set_position(position);
    if (player) {
        const glm::vec3 player_at = player->transform().position();
        targetPostition = {player_at.x, position.y, player_at.z};
    }

    if (!newCheckPoint) {
        start_routine(NewPosPointDelay());
        return;
    }
    if (engine::approx_equal(position, newPos)) {
        newCheckPoint = false;
        newPos = WanderPoint();
        run = false;
        return;
    }
    // The budget is shared by successive waypoints: reaching one does not refill it.
    walkTime -= world().time().delta;
    if (walkTime <= 0.0f) {
        newCheckPoint = false;
        newPos = WanderPoint();
        run = false;
        walkTime = wander_budget;
    }
}

void EnemyController::Chase(float step) {
    engine::Transform& pose = transform();
    glm::vec3 position = pose.position();
    const glm::vec3 ball_at = ball->transform().position();
    if (glm::distance(ball_at, position) >= chase_radius) {
        run = false; // stands, still facing the last point it faced
        return;
    }
    run = true;
    hit = false;
    // Short of z = 1 the opponent only slides sideways at its own depth.
    newPos = {ball_at.x, chase_height, ball_at.z >= run_at_ball_z ? ball_at.z : position.z};
    newPos.z = LimitZ(newPos.z);
    position = engine::move_towards(position, newPos, step);
    pose.set_position(position);
    targetPostition = {ball_at.x, position.y, ball_at.z};
}

void EnemyController::HoldAndShoot(float step) {
    if (rb)
        rb->set_kinematic(true);
    engine::Transform& pose = transform();
    const glm::vec3 position = engine::move_towards(pose.position(), newPos, step);
    pose.set_position(position);
    const glm::vec3 ball_at = ball->transform().position();
    targetPostition = {ball_at.x, position.y, ball_at.z};

    if (!engine::approx_equal(position, newPos))
        return;
    if (!newCheckPoint && position.z > ball_at.z) {
        // Behind the ball: the shot leaves 0.7 s later. One shot waits at a time; started on every frame
        // spent here, the shots would fire "hit" on every frame once the first had gone.
        if (!shotPending) {
            shotPending = true;
            start_routine(ShootDelay());
            start_routine(NewPosPointDelay());
        }
        return;
    }
    newCheckPoint = false;
    newPos = ShootingSpot();
}

void EnemyController::UpdateRun() {
    const glm::vec3 position = transform().position();
    if (glm::distance(position, newPos) < arrival) {
        run = false;
        return;
    }
    run = true;
    if (position.z < newPos.z || position.x < newPos.x)
        move = -1.0f;
    else
        move = 1.0f;
}

float EnemyController::LimitZ(float z) const {
    if (z < near_z_limit)
        z = near_z_limit;
    if (z > zPosLimit)
        z = zPosLimit;
    return z;
}

glm::vec3 EnemyController::WanderPoint() {
    engine::Random& random = world().random();
    // Whole numbers: x in -4..3, z in 5..8.
    const int x = random.range(-4, 4);
    const int z = random.range(5, 9);
    return {static_cast<float>(x), 1.0f, static_cast<float>(z)};
}

glm::vec3 EnemyController::ShootingSpot() {
    // The sideways offset sets the angle of the shot: the ball leaves along the line from the opponent
    // through the ball.
    const glm::vec3 ball_at = ball->transform().position();
    const float offset = world().random().range(-1.0f, 1.0f);
    return {ball_at.x + offset, transform().position().y, LimitZ(ball_at.z + 1.0f)};
}

engine::Routine EnemyController::NewPosPointDelay() {
    co_await engine::wait(routine_wait);
    newCheckPoint = true;
}

engine::Routine EnemyController::ShootDelay() {
    co_await engine::wait(routine_wait);
    shotPending = false;
    if (ball && ball->inEnemy)
        world().system<engine::Sound>().play_at("throw", transform().position());
    if (ball) {
        ball->inEnemy = false;
        // Still within the opponent's catch distance, the ball would be caught back in this very frame.
        ball->enemyShot = true;
    }
    if (!hit) {
        if (anim)
            anim->set_trigger("hit");
        if (ball)
            ball->hitBall = true;
        hit = true;
    }
}

void EnemyController::FireBall(bool fire) {
    fireBallMode = fire;
    if (bColl)
        bColl->set_enabled(false);
    if (smoke)
        smoke->set_active(false);
    if (rb) {
        knock_out(*rb, anim, ball ? &ball->transform() : nullptr);
        if (ball)
            ball->enemyOut = true;
        fireballExpPos = transform().position();
        outThis = true;
    }
    if (ball)
        ball->inEnemy = false;
}

void EnemyController::on_trigger_enter(engine::Collider& other) {
    if (other.game_object().compare_tag("Block"))
        blocking = true;
}

void EnemyController::on_trigger_exit(engine::Collider& other) {
    if (other.game_object().compare_tag("Block"))
        blocking = false;
}
