#include "app/AutoplayBot.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/common/Ground.hpp"
#include "game/common/Pitch.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "studio/scenes/switch_scenes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// The calls of buttons that move the game on. The pause button (and its resume) is left alone.
constexpr std::array<std::string_view, 4> moving_on{"StartGame", "RestartLevel", "NextLevel",
                                                    "NextLvlCamera"};

// A button is tapped this long after it shows, as a player reads the panel first (and a goal sequence
// still under way has run out meanwhile).
constexpr int tap_delay_frames = 120;

// The drag as the character control reads it.
constexpr float arming_travel = 1.5f; // past the 1-unit drag threshold
constexpr float aim_reach = 6.0f;     // the finger rests this far beyond the ball along the shot

// The player's half as the drag target allows it, kept a little inside.
constexpr float reach_x = 7.5f;
constexpr float reach_near_z = -2.5f;
constexpr float reach_far_z = -15.0f;
constexpr float guard_z = -7.0f;      // where the character waits while the ball is away
constexpr float ball_coming_z = 1.0f; // a loose ball short of this is worth running at
constexpr float lead_limit = 0.5f;    // seconds of flight the character runs ahead of the ball
constexpr int react_min_frames = 10;  // the bot's reaction to a ball that comes its way, at least...
constexpr int react_max_frames = 80;  // ...and at most (exclusive)
constexpr float misread_x = 3.0f;     // and how far to the side it may misjudge the ball's line
constexpr float guard_follow = 0.6f;  // the guarding spot follows this share of the ball's x
constexpr float press_ahead = 0.8f;   // the press lands this far beyond the character, where the floor shows
constexpr int aim_min_frames = 8;     // the finger rests on the aim point at least...
constexpr int aim_max_frames = 20;    // ...and at most (exclusive) this many frames
constexpr int rest_min_frames = 12;   // and stays up after a release at least...
constexpr int rest_max_frames = 40;   // ...and at most (exclusive)

// Shots.
constexpr float fan_half_degrees = 70.0f;
constexpr float fan_step_degrees = 2.5f;
constexpr float shot_height = 1.0f; // the thrown ball rises toward 1.5; it meets low blocks early on
constexpr float shot_length = 45.0f;
constexpr int shot_bounces = 3;
constexpr float aim_error_degrees = 10.0f; // the bot's hand is not perfect
// A shot's line is read at shot_height, below the flight: it keeps this far clear of the opponent's catch.
constexpr float opponent_reach = pitch::opponent_catch_distance + 0.2f;
constexpr float shot_taste = 4.0f;    // a random liking of 0..4 added to each shot's score
constexpr float mouth_margin = 0.8f;  // a shot counts as in when it crosses this share of the mouth's width
constexpr float rebound_step = 0.01f; // a traced shot leaves a wall this far off it

// Shot scores: any shot into the goal mouth outranks every shot that stays in play (scored by how far
// up the pitch it gets), and a shot into the opponent's hands ranks below both.
constexpr float goal_score = 100.0f;        // a shot into the goal mouth...
constexpr float goal_bounce_cost = 15.0f;   // ...less this for each rebound on the way...
constexpr float clearance_bonus_cap = 6.0f; // ...plus its clearance from the opponent, up to this
constexpr float intercepted_cost = 20.0f;   // a shot the opponent catches: where it was caught, less this

// The nearest distance on the ground from `point` to the segment a-b, counting only the part of the
// segment inside the opponent's catch zone; infinity when none of it is.
float reach_on_segment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = on_ground(b - a);
    const float length2 = glm::dot(ab, ab);
    float best = INFINITY;
    constexpr int samples = 24;
    for (int i = 0; i <= samples; ++i) {
        const float t = length2 > 0.0f ? static_cast<float>(i) / samples : 0.0f;
        const glm::vec3 p = on_ground(a) + ab * t;
        if (p.z > pitch::opponent_zone_near && p.z < pitch::opponent_zone_far)
            best = std::min(best, glm::distance(p, on_ground(point)));
    }
    return best;
}

struct GoalMouth {
    float front_z = 15.0f; // the goal volume's near face
    float half_width = 3.0f;
    bool found = false;
};

GoalMouth enemy_goal(engine::World& world) {
    GoalMouth mouth;
    const engine::GameObject* object = world.find_with_tag("EnemyGoal");
    if (!object)
        return mouth;
    const auto* box = object->get_component<engine::BoxCollider>();
    const glm::vec3 size = (box ? box->size() : glm::vec3(1.0f)) * object->transform().local_scale();
    mouth.front_z = object->transform().position().z - size.z * 0.5f;
    mouth.half_width = size.x * 0.5f;
    mouth.found = true;
    return mouth;
}

} // namespace

AutoplayBot::AutoplayBot(engine::CanvasScaler scaler, std::uint64_t seed, bool idle)
    : m_idle(idle), m_scaler(scaler), m_random(seed) {}

void AutoplayBot::poll(engine::World& world, engine::Pointer& pointer) {
    View view;
    view.match = GameManager::instance.get();
    // The match controller keeps the characters and the ball of the current level copy.
    if (view.match) {
        view.player = view.match->player;
        view.ball = view.match->ball;
    }
    if (view.player && view.ball) {
        view.playerAt = view.player->transform().position();
        view.ballAt = view.ball->transform().position();
        // Seen frame to frame: where the ball is heading, in units per second of real time.
        const float seconds = std::max(world.time().unscaled_delta, 1e-4f);
        m_ball_velocity = (view.ballAt - m_last_ball) / seconds;
        m_last_ball = view.ballAt;
        if (const EnemyController* enemy = view.match->enemy) {
            view.enemyAt = enemy->transform().position();
            view.enemyHere = true;
        }
    }

    const bool in_play = view.player && view.ball && !view.match->stopGame && !view.player->outThis;
    if (in_play) {
        if (!m_idle) {
            watch_ball(view);
            play(world, pointer, view);
        }
        return;
    }
    if (m_gesture != Gesture::Up)
        release(pointer);
    tap_buttons(world);
}

void AutoplayBot::watch_ball(const View& view) {
    const bool coming = !view.ball->inPlayer && !view.ball->inEnemy && view.ballAt.z < ball_coming_z;
    if (coming && !m_ball_coming) {
        m_react_frames = m_random.range(react_min_frames, react_max_frames);
        m_misread = m_random.range(-misread_x, misread_x);
    }
    m_ball_coming = coming;
    if (m_react_frames > 0)
        --m_react_frames;
}

// ---- buttons ----

engine::Button* AutoplayBot::button_to_tap(engine::World& world) const {
    for (engine::Button* button : engine::Button::enabled(world)) {
        // A presentation's buttons (the start panel's tap-anywhere area) only widen where a finger may
        // land; the bot taps the panel's own buttons, as it always has.
        if (!button->interactable || button->game_object().in_presentation())
            continue;
        bool moves_on = button->get_component<switch_scenes>() != nullptr;
        for (const engine::Binding& binding : button->on_click())
            moves_on =
                moves_on || std::find(moving_on.begin(), moving_on.end(), binding.call) != moving_on.end();
        if (moves_on)
            return button;
    }
    return nullptr;
}

void AutoplayBot::tap_buttons(engine::World& world) {
    // A tap that lands on a button belongs to the button, as on a touch screen: the pitch never sees it,
    // and lifting the finger over the same button clicks it.
    if (engine::Button* pressed = m_tapping.get()) {
        m_tapping = nullptr;
        if (const auto* rect = pressed->get_component<engine::RectTransform>()) {
            const glm::vec2 centre = rect->screen_rect(glm::vec2(world.screen_size()), m_scaler).center();
            if (engine::Button::at(world, centre, m_scaler) == pressed)
                pressed->click();
        }
        return;
    }
    engine::Button* button = button_to_tap(world);
    if (button != m_seen_button.get()) {
        m_seen_button = button;
        m_button_frames = 0;
    }
    if (!button || ++m_button_frames < tap_delay_frames)
        return;
    const auto* rect = button->get_component<engine::RectTransform>();
    if (!rect)
        return;
    const glm::vec2 centre = rect->screen_rect(glm::vec2(world.screen_size()), m_scaler).center();
    // Covered by another element, the tap would land there instead: wait until it shows.
    if (engine::Button::at(world, centre, m_scaler) != button)
        return;
    m_tapping = button;
    m_seen_button = nullptr;
}

// ---- play ----

void AutoplayBot::play(engine::World& world, engine::Pointer& pointer, const View& view) {
    switch (m_gesture) {
    case Gesture::Up:
        if (m_rest_frames > 0) {
            --m_rest_frames;
            return;
        }
        // The post-hit lock ignores drags; a goal sequence ignores releases.
        if (view.match->hitTimeOut || view.match->goal)
            return;
        press(world, pointer, view);
        return;
    case Gesture::Arming: {
        const glm::vec3 away = on_ground(run_target(view) - view.playerAt);
        const glm::vec3 direction = glm::dot(away, away) > 1e-6f ? glm::normalize(away) : glm::vec3(0, 0, 1);
        finger_to(world, pointer, m_press_ground + direction * arming_travel);
        m_gesture = Gesture::Running;
        return;
    }
    case Gesture::Running:
        if (view.ball->inPlayer && view.match->press) {
            m_shot = choose_shot(world, view);
            m_aim_frames = m_random.range(aim_min_frames, aim_max_frames);
            m_gesture = Gesture::Aiming;
            aim(world, pointer, view);
            return;
        }
        run_toward(world, pointer, view);
        return;
    case Gesture::Aiming:
        if (!view.ball->inPlayer) {
            // Thrown by the hold timer, or lost: back to running.
            m_gesture = Gesture::Running;
            run_toward(world, pointer, view);
            return;
        }
        aim(world, pointer, view);
        return;
    }
}

void AutoplayBot::press(engine::World& world, engine::Pointer& pointer, const View& view) {
    // Just beside the character, on the side away from the camera, where the floor shows.
    const glm::vec3 ground{view.playerAt.x, 0.0f, view.playerAt.z + press_ahead};
    const auto pixel = screen_of(world, ground);
    if (!pixel)
        return;
    pointer.press(*pixel);
    // The press offset as the character control will take it: where the finger's ray meets the pitch.
    const auto* camera = engine::Camera::main(world);
    const engine::Ray ray = camera->screen_point_to_ray(*pixel);
    const auto hit = world.system<engine::Physics>().raycast(ray.origin, ray.direction);
    m_press_ground = hit ? hit->point : ground;
    m_press_offset = m_press_ground - view.playerAt;
    m_gesture = Gesture::Arming;
}

void AutoplayBot::run_toward(engine::World& world, engine::Pointer& pointer, const View& view) {
    finger_to(world, pointer, finger_for(run_target(view)));
}

void AutoplayBot::aim(engine::World& world, engine::Pointer& pointer, const View& view) {
    // The aim marker sits at the finger's point minus the press offset; the ball turns to face it.
    const glm::vec3 mark = on_ground(view.ballAt) + m_shot * aim_reach;
    finger_to(world, pointer, mark + on_ground(m_press_offset));
    if (m_aim_frames-- <= 0 && !view.match->goal)
        release(pointer);
}

void AutoplayBot::release(engine::Pointer& pointer) {
    pointer.release(pointer.position());
    m_gesture = Gesture::Up;
    m_rest_frames = m_random.range(rest_min_frames, rest_max_frames);
}

glm::vec3 AutoplayBot::run_target(const View& view) const {
    const Ball& ball = *view.ball;
    glm::vec3 target;
    const bool loose = !ball.inPlayer && !ball.inEnemy;
    if (ball.inPlayer) {
        target = view.ballAt;
    } else if (loose && m_ball_coming && m_react_frames == 0) {
        // Meet the ball where it will be, a little ahead along its flight.
        const float speed = glm::length(on_ground(m_ball_velocity));
        const float lead =
            speed > 0.1f ? std::min(lead_limit, glm::distance(view.playerAt, view.ballAt) / speed) : 0.0f;
        target = view.ballAt + on_ground(m_ball_velocity) * lead + glm::vec3(m_misread, 0.0f, 0.0f);
    } else {
        target = {view.ballAt.x * guard_follow, 0.0f, guard_z};
    }
    target.x = std::clamp(target.x, -reach_x, reach_x);
    target.z = std::clamp(target.z, reach_far_z, reach_near_z);
    return target;
}

glm::vec3 AutoplayBot::finger_for(const glm::vec3& target) const {
    return {target.x / pitch::drag_side_scale + m_press_offset.x, 0.0f, target.z + m_press_offset.z};
}

glm::vec3 AutoplayBot::choose_shot(engine::World& world, const View& view) {
    float best_score = -INFINITY;
    float best_heading = 0.0f;
    for (float heading = -fan_half_degrees; heading <= fan_half_degrees; heading += fan_step_degrees) {
        // A little taste of its own, so equal shots do not always go the same way.
        const float score =
            rate_shot(world, view, engine::heading_direction(heading)) + m_random.range(0.0f, shot_taste);
        if (score > best_score) {
            best_score = score;
            best_heading = heading;
        }
    }
    return engine::heading_direction(best_heading + m_random.range(-aim_error_degrees, aim_error_degrees));
}

float AutoplayBot::rate_shot(engine::World& world, const View& view, glm::vec3 direction) const {
    engine::Physics& physics = world.system<engine::Physics>();
    const GoalMouth mouth = enemy_goal(world);
    glm::vec3 from{view.ballAt.x, shot_height, view.ballAt.z};
    float left = shot_length;
    float clearance = INFINITY;
    for (int bounce = 0; bounce <= shot_bounces && left > 0.0f; ++bounce) {
        const auto hit =
            physics.raycast(from, direction, left, view.ball->collisionMask, engine::QueryTriggers::Ignore);
        const glm::vec3 to = hit ? hit->point : from + direction * left;
        if (view.enemyHere)
            clearance = std::min(clearance, reach_on_segment(view.enemyAt, from, to));
        if (clearance < opponent_reach)
            return from.z - intercepted_cost; // straight into the opponent's hands
        // Through the goal mouth before meeting anything.
        if (mouth.found && direction.z > 0.0f && to.z >= mouth.front_z && from.z < mouth.front_z) {
            const float t = (mouth.front_z - from.z) / direction.z;
            const float x = from.x + direction.x * t;
            if (std::abs(x) < mouth.half_width * mouth_margin)
                return goal_score - goal_bounce_cost * static_cast<float>(bounce) +
                       std::min(clearance, clearance_bonus_cap);
        }
        if (!hit)
            return to.z;
        left -= hit->distance;
        const glm::vec3 normal = on_ground(hit->normal);
        direction = glm::normalize(on_ground(
            glm::reflect(direction, glm::length(normal) > 0.0f ? glm::normalize(normal) : hit->normal)));
        from = hit->point + direction * rebound_step;
    }
    return from.z;
}

// ---- the finger ----

std::optional<glm::vec2> AutoplayBot::screen_of(engine::World& world, const glm::vec3& ground) {
    const engine::Camera* camera = engine::Camera::main(world);
    if (!camera)
        return std::nullopt;
    const glm::vec3 pixel = camera->world_to_screen(ground);
    if (pixel.z <= 0.0f)
        return std::nullopt; // behind the camera
    // A finger stays on the screen.
    const glm::vec2 screen(world.screen_size());
    return glm::clamp(glm::vec2(pixel.x, pixel.y), glm::vec2(1.0f), screen - 1.0f);
}

void AutoplayBot::finger_to(engine::World& world, engine::Pointer& pointer, const glm::vec3& ground) {
    if (const auto pixel = screen_of(world, ground))
        pointer.move(*pixel);
}
