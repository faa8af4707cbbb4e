#include "game/characters/PlayerController.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/Facing.hpp"
#include "game/characters/KnockOut.hpp"
#include "game/common/Pitch.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/services/Sound.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScreenLayout.hpp"

#include <algorithm>

using engine::Access;
using game::show;

namespace {

constexpr float drag_threshold = 1.0f; // finger travel, world units, before the character moves
constexpr float max_x = 8.0f;          // drag targets stay within x -8..8
constexpr float near_z = -1.0f;        // and z -16.5..-1: the player's own half
constexpr float far_z = -16.5f;
constexpr float catch_distance = 1.5f;      // character to ball, while dragging
constexpr float catch_zone_z = -2.0f;       // the ball must lie beyond this, toward the player's goal
constexpr float arrival = 0.3f;             // nearer than this to its target the character stops running
constexpr float far_point = 50.0f;          // without the ball the character faces (0, y, 50)
constexpr double dynamic_after_throw = 0.2; // game seconds

// The model sits one unit below the character's origin; holding the ball in a drag it steps back one.
constexpr glm::vec3 model_holding{0.0f, -1.0f, -1.0f};
constexpr glm::vec3 model_standing{0.0f, -1.0f, 0.0f};
// The aim marker waits under the pitch while the ball is not held.
constexpr glm::vec3 marker_parked{0.0f, -1.0f, 0.0f};

// A finger's press this near the character's figure on screen (reference pixels from the line between
// its feet and the top of its head) is a press on the character itself, where the thumb covers it (a
// mouse's pointer covers nothing)...
constexpr float figure_reach = 40.0f;
constexpr float figure_height = 1.9f; // world units, feet to the top of the head
// ...and the aim marker of such a press keeps at least this far from the character's feet on screen
// (reference pixels), on the line from the ball through the finger's aim, so the thumb never hides it.
constexpr float marker_clearance = 120.0f;
constexpr float marker_push_limit = 40.0f; // world units the marker may be pushed out along that line
constexpr int marker_push_steps = 16;      // halvings of the search for the clear distance

constexpr glm::vec3 no_press{0.0f};

} // namespace

void PlayerController::reflect(engine::Reflector& r) {
    r.field("mask", mask, "declared, unused");
    r.field("smoke", smoke, "hidden by a bomb blast, shown again on recovery");
    r.field("speed", speed, "drag movement: interpolation factor per second");
    r.field("offsetZ", offsetZ, "declared, unused");
    r.field("startGame", startGame, Access::State, "cleared before the first frame, set at every throw");
    r.field("outThis", outThis, Access::State, "knocked out by a bomb blast");
    r.field("point", point, "aim marker; parked at (0, -1, 0) without the ball");
    r.field("cameraPos", cameraPos, "the win camera's anchor");
    r.field("fireball_bar", fireball_bar, "fireball charge meter");
    r.field("root", root, Access::State, "the model: the object carrying the animator");
    r.field("ball", ball, Access::State);
    r.field("zPos", zPos, Access::State, "declared, unused");
    r.field("posClick", posClick, Access::State, "press point minus position at the press; 0 = no press");
    r.field("pDown", pDown, Access::State, "world point of the press");
    r.field("rootOffset", rootOffset, Access::State, "(0, root y, -1), not read");
    r.field("handStartPos", handStartPos, Access::State, "declared, unused");
    r.field("newPos", newPos, Access::State, "drag movement target");
    r.field("look", look, Access::State, "point faced this frame");
    r.field("bColl", bColl, Access::State);
    r.field("anim", anim, Access::State);
    r.field("rb", rb, Access::State);
    r.field("run", run, Access::State, "animator bool \"run\"");
    r.field("getball", getball, Access::State, "the catch haptic played for this holding");
    r.field("move", move, Access::State, "animator float \"move\": -1 or 1");
    r.field("side", side, Access::State, "animator float \"side\": -1 or 1");
    r.field("swipeDist", swipeDist, Access::State, "finger distance from the press point");
    r.field("secTime", secTime, Access::State, "declared, unused");
    r.field("swipeOff", swipeOff, Access::State, "the drag passed its threshold: movement is live");
    r.field("inBall", inBall, Access::State, "this holding has been counted for the fireball");
    r.field("winAnim", winAnim, Access::State, "the win animation has started");
    r.field("fireballTimer", fireballTimer, Access::State, "knock-out countdown, game seconds");
    r.field("fireballExpPos", fireballExpPos, Access::State,
            "where the character was knocked out; put back there");
    r.field("interval", interval, Access::State, "animator update period, frames");
    r.field("intervalShort", intervalShort, Access::State,
            "forced-throw period during the post-hit lock, frames");
}

void PlayerController::awake() {
    ball = world().find_object_of_type<Ball>();
    anim = game_object().get_component_in_children<engine::Animator>();
    bColl = get_component<engine::BoxCollider>();
    rb = get_component<engine::Rigidbody>();
    root = anim ? &anim->game_object() : nullptr;
}

void PlayerController::start() {
    startGame = false;
    if (root)
        rootOffset = {0.0f, root->transform().local_position().y, -1.0f};
    if (fireball_bar)
        fireball_bar->set_fill_amount(0.0f);
    if (anim)
        anim->apply_root_motion = false;
    winAnim = false;
}

void PlayerController::late_update() {
    GameManager* match = Match();
    if (!match)
        return;
    if (outThis) {
        KnockedOut(*match);
        return;
    }
    if (!match->stopGame)
        PlayerControl(*match);

    // The animator hears of running on one frame in ten only.
    const std::int64_t phase = world().time().frame_count % interval;
    if (phase == 0 && match->goal) {
        run = false;
        swipeOff = false;
    }
    if (phase == 1 && anim) {
        anim->set_bool("run", run);
        anim->set_float("move", move);
        anim->set_float("side", side);
    }
}

// Every step of the character's control reads the match controller; without one the character stands
// still, and the log says why once.
GameManager* PlayerController::Match() {
    GameManager* match = GameManager::instance.get();
    if (!match && !noMatchReported) {
        log("PlayerController: no match controller (GameManager) in the scene: add one; the character stands "
            "still without it");
        noMatchReported = true;
    }
    return match;
}

void PlayerController::KnockedOut(GameManager& match) {
    log("PLAYER BOOOOOOOOOM");
    if (rb)
        fly_knocked_out(*rb, transform(), fireballExpPos.y,
                        world().system<engine::Physics>().settings().gravity, world().time().delta);
    fireballTimer -= world().time().delta;
    if (fireballTimer <= 0.0f) {
        // Back on its feet where the blast caught it.
        run = true;
        transform().set_position(fireballExpPos);
        if (anim)
            anim->set_bool("run", run);
        if (bColl)
            bColl->set_enabled(true);
        show(smoke, true);
        if (rb)
            rb->set_kinematic(true);
        outThis = false;
        fireballTimer = knock_out_seconds;
        match.playerOut = false;
        run = false;
        if (root)
            root->transform().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    match.BOOM = true; // on every knocked-out frame, the recovery frame included
}

void PlayerController::PlayerControl(GameManager& match) {
    const engine::Pointer& pointer = world().system<engine::Pointer>();
    Catch(match);
    if (pointer.pressed()) {
        const PointerHit hit = CastPointer();
        if (hit.collider)
            RecordPress(match, hit);
    }
    if (pointer.held() && !match.hitTimeOut)
        Hold(match);
    if (pointer.released())
        Release(match);
    ForcedThrow(match);
    AimAndFace(match);
}

PlayerController::PointerHit PlayerController::CastPointer() const {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera)
        return {};
    const engine::Ray ray = camera->screen_point_to_ray(world().system<engine::Pointer>().position());
    // Unlimited length, the default layers, triggers as the project's setting says.
    const auto hit = world().system<engine::Physics>().raycast(ray.origin, ray.direction);
    if (!hit)
        return {};
    return {hit->point, true};
}

void PlayerController::RecordPress(GameManager& match, const PointerHit& hit) {
    match.pressDown = true;
    posClick = hit.point - transform().position();
    pDown = hit.point;
    pressOnFigure = PressedOnFigure();
}

float PlayerController::ReferencePixels() const {
    return world().system<engine::ScreenLayout>().scaler.scale(glm::vec2(world().screen_size()));
}

bool PlayerController::PressedOnFigure() const {
    const auto& pointer = world().system<engine::Pointer>();
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera || pointer.device() != engine::Pointer::Device::Finger)
        return false;
    const glm::vec3 at = transform().position();
    const glm::vec3 feet = camera->world_to_screen({at.x, 0.0f, at.z});
    const glm::vec3 head = camera->world_to_screen({at.x, figure_height, at.z});
    if (feet.z <= 0.0f || head.z <= 0.0f)
        return false; // behind the camera
    const glm::vec2 a{feet.x, feet.y};
    const glm::vec2 b{head.x, head.y};
    const glm::vec2 press = pointer.position();
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(press - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(press, a + ab * t) <= figure_reach * ReferencePixels();
}

glm::vec3 PlayerController::ClearOfThumb(glm::vec3 aim) const {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera || !ball)
        return aim;
    const glm::vec3 ball_at = ball->transform().position();
    const glm::vec3 from{ball_at.x, 0.0f, ball_at.z};
    glm::vec3 along{aim.x - from.x, 0.0f, aim.z - from.z};
    const float reach = glm::length(along);
    // A finger on the ball's very spot aims straight ahead, up the pitch.
    along = reach > 1e-4f ? along / reach : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 at = transform().position();
    const glm::vec3 feet_at = camera->world_to_screen({at.x, 0.0f, at.z});
    const glm::vec2 feet{feet_at.x, feet_at.y};
    const float clearance = marker_clearance * ReferencePixels();
    const auto clear_at = [&](float distance) {
        const glm::vec3 p = camera->world_to_screen(from + along * distance);
        return p.z > 0.0f && glm::distance(glm::vec2(p.x, p.y), feet) >= clearance;
    };
    if (clear_at(reach))
        return aim;
    float near = reach;
    float far = reach + marker_push_limit;
    if (clear_at(far))
        for (int i = 0; i < marker_push_steps; ++i) {
            const float middle = 0.5f * (near + far);
            (clear_at(middle) ? far : near) = middle;
        }
    return {from.x + along.x * far, aim.y, from.z + along.z * far};
}

void PlayerController::Catch(GameManager& match) {
    if (!ball || !match.press)
        return;
    const glm::vec3 ball_at = ball->transform().position();
    if (glm::distance(transform().position(), ball_at) >= catch_distance || ball_at.z >= catch_zone_z)
        return;
    ball->inPlayer = true;
    if (rb)
        rb->set_kinematic(true);
    if (!inBall) {
        // Each holding counts once toward the fireball and the bomb wave.
        match.InstanceBombaFireBall(1);
        inBall = true;
    }
}

void PlayerController::Hold(GameManager& match) {
    if (ball)
        ball->playerOut = true; // no catching by nearness while the finger is down
    const PointerHit hit = CastPointer();
    if (engine::approx_equal(posClick, no_press) && hit.collider)
        RecordPress(match, hit);
    // Without a recorded press the travel is measured from the origin.
    const float travel = glm::distance(pDown, hit.point);
    swipeDist = travel;
    if (!swipeOff) {
        // Passing the threshold only arms the drag; the character moves from the next frame on.
        if (travel > drag_threshold)
            swipeOff = true;
        return;
    }
    Drag(match, hit);
}

void PlayerController::Drag(GameManager& match, const PointerHit& hit) {
    match.swipe = true;
    match.press = true;

    engine::Transform& pose = transform();
    const float y = pose.position().y;
    if (ball && ball->inPlayer) {
        if (!getball) {
            getball = true;
            match.GetBallVibrate();
        }
        const glm::vec3 ball_at = ball->transform().position();
        newPos = {ball_at.x, y, ball_at.z};
        if (root)
            root->transform().set_local_position(model_holding);
    } else if (!engine::approx_equal(hit.point, no_press)) {
        getball = false;
        // hit - posClick is where the character stood at the press plus the finger's travel; the side
        // scale widens that whole x about x = 0. A ray that met nothing keeps the last target.
        newPos = {pitch::drag_side_scale * (hit.point.x - posClick.x), y, hit.point.z - posClick.z};
    }

    if (newPos.x > max_x)
        newPos.x = max_x;
    else if (newPos.x < -max_x)
        newPos.x = -max_x;
    if (newPos.z > near_z)
        newPos.z = near_z;
    else if (newPos.z < far_z)
        newPos.z = far_z;

    const glm::vec3 position = engine::lerp(pose.position(), newPos, speed * world().time().delta);
    pose.set_position(position);
    if (glm::distance(position, newPos) < arrival) {
        run = false;
        return;
    }
    run = true;
    move = position.z < newPos.z ? -1.0f : 1.0f;
    side = position.x < newPos.x ? 1.0f : -1.0f;
}

void PlayerController::Release(GameManager& match) {
    if (match.goal)
        return; // not even the press record changes
    if (match.press) {
        ThrowSteps(match);
        inBall = false;
        start_routine(DisableKinematic());
        run = false;
        swipeDist = 0.0f;
        swipeOff = false;
        match.Hit();
        if (root)
            root->transform().set_local_position(model_standing);
    }
    // A tap (no drag past the threshold) throws nothing; only the press record goes.
    posClick = no_press;
    pDown = no_press;
    pressOnFigure = false;
}

void PlayerController::ForcedThrow(GameManager& match) {
    if (world().time().frame_count % intervalShort != 0 || !match.hitTimeOut)
        return;
    const bool thrown = ball && ball->inPlayer;
    // Every Hit starts a further lock routine, so this repeats every third frame until the earliest of
    // them clears the lock.
    ThrowSteps(match);
    run = false;
    swipeDist = 0.0f;
    match.Hit();
    if (root)
        root->transform().set_local_position(model_standing);
    if (thrown) {
        // A ball thrown by force leaves as a released one does: with the finger up the nearness catch
        // would take it straight back, and the hold timer would run out and throw it again, for ever.
        // It stops there: the holding stays counted (inBall), so no catch counts toward the fireball and
        // the bombs until the finger's next release, and a drag under way stays armed (swipeOff).
        ball->playerOut = true;
        start_routine(DisableKinematic());
    }
}

void PlayerController::ThrowSteps(GameManager& match) {
    if (ball && ball->inPlayer) {
        world().system<engine::Sound>().play_at("throw", transform().position());
        if (anim)
            anim->set_trigger("hit");
    }
    match.pressDown = false;
    if (ball)
        ball->hitBall = true; // also without the ball in hand
    startGame = true;
    match.press = false;
    if (ball)
        ball->inPlayer = false;
}

void PlayerController::AimAndFace(const GameManager& match) {
    engine::Transform& pose = transform();
    const float y = pose.position().y;
    if (ball && ball->inPlayer) {
        const PointerHit hit = CastPointer();
        const glm::vec3 aim{hit.point.x - posClick.x, y, hit.point.z - posClick.z};
        if (!match.press)
            return; // holding without a drag keeps the facing
        if (point)
            point->transform().set_position(pressOnFigure ? ClearOfThumb(aim) : aim);
        const glm::vec3 marker = point ? point->transform().position() : aim;
        look = {marker.x, y, marker.z};
    } else {
        if (point)
            point->transform().set_position(marker_parked);
        look = {0.0f, y, far_point};
    }
    face_point(pose, look);
}

engine::Routine PlayerController::DisableKinematic() {
    co_await engine::wait(dynamic_after_throw);
    if (ball)
        ball->playerOut = false;
    if (rb)
        rb->set_kinematic(false);
}

void PlayerController::WinMatchAnim() {
    if (winAnim)
        return;
    // Turned to face -z, toward the camera's win view.
    const glm::quat facing_back = engine::from_euler({0.0f, 180.0f, 0.0f});
    transform().set_rotation(facing_back);
    if (anim) {
        anim->transform().set_rotation(facing_back);
        anim->apply_root_motion = true;
        anim->set_trigger("win");
    }
    winAnim = true;
}
