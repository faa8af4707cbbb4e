#include "game/ball/Ball.hpp"

#include "game/ball/FlightStep.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/Facing.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/common/Ground.hpp"
#include "game/common/Pitch.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ConstantForce.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Sound.hpp"

#include <charconv>
#include <cmath>
#include <limits>

using engine::Access;
using game::show;
using game::shown;

namespace {

constexpr float goal_speed_divisor = 1.5f;
constexpr float fireball_seconds = 5.0f;
constexpr double hit_effect_seconds = 1.0;
// Hit effects made ready with the ball; rebounds off blocks rarely show more at once.
constexpr std::size_t hit_effects_ready = 8;
constexpr float goal_time_scale = 0.2f;
constexpr double goal_cooling_seconds = 0.2;
constexpr double ghost_seconds = 0.5;
constexpr double trail_pause_seconds = 0.1;
constexpr glm::vec3 player_goal_push{0.0f, -20.0f, -50.0f}; // newtons, while the body is dynamic
constexpr glm::vec3 enemy_goal_push{0.0f, -20.0f, 50.0f};
constexpr engine::Color ghost_color{1.0f, 1.0f, 1.0f, 0.3f};
constexpr engine::Color solid_color{1.0f, 1.0f, 1.0f, 1.0f};

// Catching and holding, world units along the pitch.
// A ball may rebound round a closed loop where nobody catches it (behind the opponent, deeper than it
// catches): it would fly the same loop for ever, and a tie at the end of the clock, which plays on until a
// goal, would never end. After this long unheld, game seconds (far longer than any flight of play), the
// ball's rebounds draw their headings, so it wanders until somebody catches it or it finds a goal.
constexpr float endless_flight = 20.0f;
constexpr float player_catch_distance = 2.0f;
constexpr float player_zone = -2.0f;  // the player catches only for z < -2
constexpr float enemy_reach = 2.0f;   // a ball caught by the opponent flies on while this close...
constexpr float enemy_reach_z = 4.0f; // ...and below this z
constexpr float falling_stop_distance = 1.0f;
// The distance to a character the level lacks: out of every reach.
constexpr float far_away = std::numeric_limits<float>::infinity();

// Sideways rebounds: headings strictly inside these windows are counted, and the third one is corrected.
constexpr float window_low = 87.0f;
constexpr float window_high = 93.0f;
constexpr float first_correction = 55.0f;
constexpr float second_correction = -55.0f;
constexpr int corrections_after = 2;
constexpr int goal_heading_min = -30; // the first rebound after a goal: a whole heading in -30..29
constexpr int goal_heading_max = 29;
constexpr int loop_heading_min = -90; // a rebound after a long flight: any whole heading
constexpr int loop_heading_max = 269;

// The ball's own transform as the flight step moves it.
class TransformPose final : public flight::Pose {
public:
    explicit TransformPose(engine::Transform& transform) : m_transform(transform) {}
    glm::vec3 position() const override { return m_transform.position(); }
    void set_position(const glm::vec3& position) override { m_transform.set_position(position); }
    glm::vec3 forward() const override { return m_transform.forward(); }
    void set_heading(float heading) override {
        m_transform.set_rotation(engine::from_euler({0.0f, heading, 0.0f}));
    }

private:
    engine::Transform& m_transform;
};

// The shortest text that reads back as the same float: "-89", "-89.00001".
std::string plain_number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

void Ball::reflect(engine::Reflector& r) {
    r.field("collisionMask", collisionMask, "layers the look-ahead ray tests");
    r.field("speed", speed, "world units per scaled second; 0 while held or stopped");
    r.field("inPlayer", inPlayer, Access::State, "the player's character holds the ball");
    r.field("inEnemy", inEnemy, Access::State, "the opponent holds the ball");
    r.field("targetPostition", targetPostition, Access::State,
            "falling-approach target; the opponent while it holds the ball");
    r.field("heplerTargetPostition", heplerTargetPostition, Access::State, "declared, unused");
    r.field("playerTargetPorision", playerTargetPorision, Access::State,
            "aim point while the player holds the ball");
    r.field("renderBall", renderBall, "visible body; translucent in ghost mode");
    r.field("arrow", arrow, "aim arrow, shown while a holder aims");
    r.field("fireBallVFX", fireBallVFX, "shown exactly while fireBall is set");
    r.field("hitVFX", hitVFX, "effect copied at each rebound off a block, for 1 s");
    r.field("player", player, Access::State);
    r.field("enemy", enemy, Access::State);
    r.field("tril", tril, Access::State, "own trail; its colour shows the side that last touched the ball");
    r.field("hitPlayer", hitPlayer, Access::State,
            "the player holds the ball (false while the opponent does)");
    r.field("hitBall", hitBall, Access::State, "thrown: flies raised toward height 1.5");
    r.field("enemyOut", enemyOut, Access::State,
            "the opponent is knocked out by the fireball and cannot catch");
    r.field("playerOut", playerOut, Access::State, "the player's character may not catch by nearness");
    r.field("enemyShot", enemyShot, Access::State,
            "shot by the opponent and still within its catch distance");
    r.field("glow", glow, "halo sprite, coloured by the side that holds or last touched the ball");
    r.field("fireBall", fireBall, Access::State,
            "the ball burns: set by the match when the fireball meter fills, for fireballTimer");
    r.field("ghost", ghost, Access::State, "passes blocks and helpers, for 0.5 s after a goal");
    r.field("sprites", sprites, "recoloured to the holder's colour");
    r.field("enemyColor", enemyColor, "replaced by the arena colour at every reset");
    r.field("playerColor", playerColor, "the player's side colour for the trail and glow");
    r.field("startSpeed", startSpeed, Access::State, "flight speed: speed at creation");
    r.field("goalspeed", goalspeed, Access::State, "speed after a goal: startSpeed / 1.5");
    r.field("falling", falling, Access::State, "falling approach at the start of a regular match");
    r.field("winPlayer", winPlayer, Access::State, "the falling approach aims at the opponent");
    r.field("posY", posY, Access::State, "height given in the current physics step");
    r.field("goal", goal, Access::State,
            "first wait of the goal routine: the free ball's speed is not refreshed");
    r.field("goalS", goalS, Access::State, "scored and not held since: flies at goalspeed");
    r.field("pTrail", pTrail, Access::State, "trail suppressed after a portal");
    r.field("goalCheck", goalCheck, Access::State,
            "a goal is being processed; further goal entries are ignored");
    r.field("enemyG", enemyG, Access::State,
            "entered the opponent's goal: the next rebound takes a random heading");
    r.field("playerG", playerG, Access::State, "entered the player's goal: likewise");
    r.field("rekoshtCont", rekoshtCont, Access::State, "sideways rebounds since last held or corrected");
    r.field("rb", rb, Access::State);
    r.field("cf", cf, Access::State);
    r.field("playerDist", playerDist, Access::State, "from the player's character, refreshed every frame");
    r.field("enemyDist", enemyDist, Access::State, "from the opponent, refreshed every frame");
    r.field("fireballTimer", fireballTimer, Access::State,
            "game seconds of fireball left; back to 5 when it runs out");
    r.field("flightTime", flightTime, Access::State,
            "game seconds in play since the ball was last held; after 20 its rebounds draw their headings");
}

// ---- set-up ----

// The flight speed is the designer's `speed`, read as soon as the ball exists: a goal sequence of the
// previous match that is still running when this level copy is made stops whatever ball the match
// controller holds, possibly this one before its first frame, and read any later the flight speed would
// be that stop's 0, and the ball would never fly.
void Ball::awake() {
    startSpeed = speed;
    goalspeed = speed / goal_speed_divisor;
    // Each copy of the hit effect is kept when its second is over and shown again at a later rebound.
    if (hitVFX)
        world().recycle_copies(hitVFX.prefab, hit_effects_ready);
}

// Runs after the match controller's reset of this level copy, which has already chosen the kick-off
// holder (inPlayer or inEnemy) in a regular match.
void Ball::start() {
    player = world().find_object_of_type<PlayerController>();
    enemy = world().find_object_of_type<EnemyController>();
    tril = get_component<engine::TrailRenderer>();
    rb = get_component<engine::Rigidbody>();
    cf = get_component<engine::ConstantForce>();

    const GameManager* gm = GameManager::instance.get();
    if (gm && gm->tutorialMode) {
        inPlayer = true;
        if (player)
            targetPostition = on_ground(player->transform().position());
        face_point(transform(), targetPostition);
    } else {
        falling = true;
        winPlayer = true;
    }

    engine::Transform& t = transform();
    t.set_position(on_ground(t.position()));
    if (inPlayer && player) {
        const glm::vec3 at = player->transform().position();
        t.set_position({at.x, t.position().y, at.z + 1.0f});
    }
    if (inEnemy && enemy) {
        const glm::vec3 at = enemy->transform().position();
        t.set_position({at.x, t.position().y, at.z - 1.0f});
    }
}

// ---- every physics step ----

void Ball::fixed_update() {
    const GameManager* gm = GameManager::instance.get();
    if (gm && gm->stopGame) {
        // A stopped match hands the ball to the physics world: gravity and the goal push move it.
        if (rb)
            rb->set_kinematic(false);
        KeepAboveGround();
        show(arrow, false);
    } else {
        // In play the ball moves itself. Its body is dynamic only while the match is stopped: a ball let
        // loose by a pause would otherwise keep falling and being pushed by the physics world after the
        // resume, until somebody next caught it.
        if (rb && !rb->is_kinematic())
            rb->set_kinematic(true);
        // The physics world may have rolled the stopped ball over: it flies on along its heading, level.
        const glm::vec3 facing = transform().forward();
        if (facing.y != 0.0f)
            face_point(transform(), transform().position() + facing);
        BallMove();
        if (!inPlayer && !inEnemy)
            flightTime += world().time().delta;
        if (fireBall) {
            fireballTimer -= world().time().delta;
            if (fireballTimer <= 0.0f) {
                fireBall = false;
                fireballTimer = fireball_seconds;
            }
        } else if (tril && !tril->enabled() && !pTrail) {
            ShowTrail(true);
        }
    }
    show(fireBallVFX, fireBall);
    ShowFireballLook();
}

void Ball::BallMove() {
    // A moving ball looks ahead, and a stopped one too after a goal. A held ball stands (speed 0) unless
    // the opponent caught it flying and it flies on out of its reach: at goalspeed, when that flight began
    // after a goal (the catch has ended goalS), it must still rebound, or it flies through the wall.
    const flight::Motion motion{speed, hitBall, ghost, speed > 0.0f || goalS};
    TransformPose pose(transform());
    const bool looked_ahead =
        flight::step(world().system<engine::Physics>(), collisionMask, world().time().delta, motion, pose,
                     [this](const glm::vec3& direction, const engine::RaycastHit& hit) {
                         return Rebound(direction, hit);
                     });
    posY = transform().position().y;
    if (looked_ahead && shown(arrow))
        show(arrow, false);
}

// A held ball lies where its holder stands over it, inside the holder's body: handed to the physics world
// by a stop, it is squeezed out of that body, and at a wall the way out can lead down through the pitch.
// It rests on the ground at worst (its height in play when not thrown).
void Ball::KeepAboveGround() {
    engine::Transform& t = transform();
    glm::vec3 p = t.position();
    if (p.y >= 0.0f)
        return;
    p.y = 0.0f;
    t.set_position(p);
    if (rb && !rb->is_kinematic() && rb->velocity().y < 0.0f) {
        glm::vec3 v = rb->velocity();
        v.y = 0.0f;
        rb->set_velocity(v);
    }
}

// One look-ahead hit: colours by the side of a helper, the hit effect on blocks, then the heading to leave
// at (a ghost keeps its own through blocks and helpers).
float Ball::Rebound(const glm::vec3& direction, const engine::RaycastHit& hit) {
    engine::GameObject& object = *hit.object;
    if (object.name() == "PlayerHelper")
        SetSideColor(playerColor);
    if (object.name() == "EnemyHelper") {
        SetSideColor(enemyColor);
        if (fireBall) {
            if (Helpers* helper = object.get_component<Helpers>())
                helper->FireBall(true);
            fireBall = false; // the countdown keeps what it had left
        }
    }
    if (object.compare_tag("Block") && hitVFX) {
        engine::GameObject& effect = world().instantiate(*hitVFX.prefab, hit.point, glm::quat(1, 0, 0, 0));
        world().destroy(effect, hit_effect_seconds);
    }

    float h = flight::reflected_heading(direction, hit.normal);

    // Both windows share one counter; rebounds outside them leave it alone.
    if (h > window_low && h < window_high) {
        if (rekoshtCont >= corrections_after) {
            rekoshtCont = 0;
            h = first_correction;
        } else {
            ++rekoshtCont;
        }
    }
    // A ghost passes blocks and helpers whatever heading it works out.
    const bool passes = flight::ghost_passes(object, ghost);

    // The first rebound after a goal leaves toward the opponent's half at a whole heading, inside neither
    // window, whatever the surface. Where that heading leads into the surface just hit (the back of the
    // opponent's goal), the look-ahead before the next advance meets it and turns the ball out again.
    auto goal_heading = [&](bool& flag) {
        if (!flag)
            return;
        h = static_cast<float>(world().random().range(goal_heading_min, goal_heading_max + 1));
        flag = false;
    };
    // A ball nobody has held for that long may be flying a closed loop out of everybody's reach: each
    // rebound draws a whole heading and takes it if it leads away from the surface. A goal heading wins.
    if (flightTime >= endless_flight) {
        const float drawn =
            static_cast<float>(world().random().range(loop_heading_min, loop_heading_max + 1));
        if (passes || glm::dot(engine::heading_direction(drawn), hit.normal) > 0.0f)
            h = drawn;
    }
    goal_heading(enemyG);
    goal_heading(playerG);
    if (h > -window_high && h < -window_low) {
        if (rekoshtCont < corrections_after) {
            ++rekoshtCont;
        } else {
            log(plain_number(h));
            h = second_correction;
            rekoshtCont = 0;
        }
    }

    if (passes)
        return h;
    world().system<engine::Haptics>().play(engine::HapticPattern::LightImpact);
    world().system<engine::Sound>().play_at(object.compare_tag("Block")    ? "block"
                                            : object.compare_tag("Helper") ? "helper"
                                                                           : "rebound",
                                            transform().position());
    return h;
}

// ---- every frame, after every update ----

// Sees the ball where this frame's physics steps left it.
void Ball::late_update() {
    const glm::vec3 p = transform().position();
    playerDist = player ? glm::distance(player->transform().position(), p) : far_away;
    enemyDist = enemy ? glm::distance(enemy->transform().position(), p) : far_away;

    // The opponent's own shot leaves its reach before the opponent may catch the ball again.
    if (enemyShot && enemyDist >= pitch::opponent_catch_distance)
        enemyShot = false;
    // The opponent is tested first; neither catch clears the other side's flag.
    const bool in_enemy_zone = p.z > pitch::opponent_zone_near && p.z < pitch::opponent_zone_far;
    if (enemyDist < pitch::opponent_catch_distance && in_enemy_zone && !fireBall && !enemyOut && !enemyShot) {
        if (!inEnemy)
            world().system<engine::Sound>().play_at("catch", p);
        inEnemy = true;
        show(arrow, false);
    }
    if (playerDist < player_catch_distance && p.z < player_zone && !playerOut) {
        if (player->rb)
            player->rb->set_kinematic(true);
        if (!inPlayer)
            world().system<engine::Sound>().play_at("catch", p);
        inPlayer = true;
        show(arrow, false);
    }

    if (inPlayer || inEnemy) {
        Navigation();
        falling = false;
        ShowTrail(false);
    } else if (falling) {
        // A new regular match's ball makes for the opponent until somebody first holds it.
        if (enemy)
            targetPostition = on_ground(enemy->transform().position());
        face_point(transform(), targetPostition);
        if (playerDist < falling_stop_distance || enemyDist < falling_stop_distance)
            speed = 0.0f;
    } else if (!goal) {
        if (!pTrail && !fireBall && tril && !tril->enabled())
            ShowTrail(true);
        speed = goalS ? goalspeed : startSpeed;
    }

    if ((inPlayer || inEnemy) && rb)
        rb->set_kinematic(true);
    // A catch may have completed the fireball charge in this frame, after the last physics step.
    ShowFireballLook();
}

// Keeps the held ball still, in its holder's colours, and aims it. The player's part runs first; with both
// flags set, the opponent's colours, arrow and speed win.
void Ball::Navigation() {
    const GameManager* gm = GameManager::instance.get();
    const bool dragging = gm && gm->press;

    if (inPlayer || inEnemy)
        flightTime = 0.0f;

    if (inPlayer) {
        goalS = false;
        hitPlayer = true;
        hitBall = false; // drops to the ground in the next physics step
        rekoshtCont = 0;
        SetSideColor(playerColor);
        if (dragging)
            show(arrow, true);
        for (engine::SpriteRenderer* sprite : sprites)
            if (sprite)
                sprite->color = playerColor;
        // Without a drag the ball points through the centre of the pitch, away from the player.
        glm::vec3 aim{0.0f};
        if (dragging && player && player->point)
            aim = on_ground(player->point->transform().position());
        else if (player)
            aim = -on_ground(player->transform().position());
        speed = 0.0f;
        playerTargetPorision = aim;
        if (startSpeed > 0.0f)
            face_point(transform(), playerTargetPorision);
    }

    if (inEnemy) {
        goalS = false;
        hitPlayer = false;
        hitBall = false;
        rekoshtCont = 0;
        SetSideColor(enemyColor);
        if (enemy)
            targetPostition = on_ground(enemy->transform().position());
        show(arrow, true);
        for (engine::SpriteRenderer* sprite : sprites)
            if (sprite)
                sprite->color = enemyColor;
        // A ball caught in flight near the middle flies on until it leaves the opponent's reach.
        if (enemyDist > enemy_reach || transform().position().z >= enemy_reach_z)
            speed = 0.0f;
        if (speed < startSpeed)
            face_point(transform(),
                       2.0f * transform().position() - targetPostition); // its back to the opponent
    }
}

// ---- trigger contacts ----

void Ball::on_trigger_enter(engine::Collider& other) {
    engine::GameObject& object = other.game_object();
    if (object.compare_tag("Enemy") && fireBall && enemy)
        enemy->FireBall(true); // the fireball flies on
    // Once the match has its result the score is final: a ball still moving then scores nothing.
    const GameManager* gm = GameManager::instance.get();
    const bool scoring = !goalCheck && !(gm && gm->matchOver);
    if (object.compare_tag("PlayerGoal") && scoring)
        EnterGoal(object, true);
    if (object.compare_tag("EnemyGoal") && scoring)
        EnterGoal(object, false);
    if (object.compare_tag("Portal")) {
        log("Portal");
        world().system<engine::Sound>().play_at("portal", transform().position());
        pTrail = true;
        ShowTrail(false);
        start_routine(TrailOn());
    }
}

// `playerSide`: the volume is the player's own goal, so the opponent scores.
void Ball::EnterGoal(engine::GameObject& volume, bool playerSide) {
    (playerSide ? playerG : enemyG) = true;
    world().system<engine::Sound>().play_at(playerSide ? "goalAgainst" : "goalFor", transform().position());
    goalCheck = true;
    goalS = true;
    if (cf)
        cf->force = playerSide ? player_goal_push : enemy_goal_push;
    start_routine(GhostDelay());
    start_routine(GoalDelay(playerSide));
    GameManager* gm = GameManager::instance.get();
    if (gm)
        gm->StartConfity(playerSide);
    if (auto* animator = volume.get_component<engine::Animator>())
        animator->set_trigger("goal");
    ShowTrail(false);
    if (!gm || !gm->tutorialMode)
        world().set_time_scale(goal_time_scale);
}

// ---- timed routines ----

// Counts the goal one frame after the entry, then cools down for 0.2 s of slow motion.
engine::Routine Ball::GoalDelay(bool goalPlayer) {
    goal = true;
    co_await engine::wait(0.0);
    // The clock may have given the match its result in between: then the goal no longer counts.
    GameManager* gm = GameManager::instance.get();
    if (gm && !gm->matchOver) {
        gm->Goal(); // its goal sequence starts before the score changes
        gm->playerGoal = !goalPlayer;
        (goalPlayer ? gm->scoreEnemy : gm->scorePlayer) += 1;
        gm->Score();
    }
    goal = false;
    co_await engine::wait(goal_cooling_seconds);
    world().set_time_scale(1.0f);
    goalCheck = false;
}

engine::Routine Ball::GhostDelay() {
    ghost = true;
    if (renderBall)
        renderBall->set_color(0, ghost_color);
    co_await engine::wait(ghost_seconds);
    if (renderBall)
        renderBall->set_color(0, solid_color);
    ghost = false;
}

engine::Routine Ball::TrailOn() {
    co_await engine::wait(trail_pause_seconds);
    pTrail = false;
    ShowTrail(!fireBall);
}

// ---- helpers ----

// The trail and the glow show the side that last held or deflected the ball.
void Ball::SetSideColor(const engine::Color& color) {
    if (tril)
        tril->set_color(0, color);
    if (glow)
        glow->color = color;
}

void Ball::ShowTrail(bool shown) {
    if (tril)
        tril->set_enabled(shown);
}

// A fireball shows its own effect in place of the trail and the glow, for as long as it lasts, held or
// free: the glow shows exactly while there is no fireball, and a fireball hides the trail.
void Ball::ShowFireballLook() {
    if (glow && glow->enabled() == fireBall)
        glow->set_enabled(!fireBall);
    if (fireBall && tril && tril->enabled())
        ShowTrail(false);
}
