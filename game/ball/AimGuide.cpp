/*
 * Shows where the held ball would fly as a line of dots, and fades the line once the ball is no
 * longer aimed. Each late update looks for an aimed ball, traces its flight through the shared
 * flight stepping on a separate pose, and lays the dots along the corners found. The trace stays
 * in m_trace, so the fade redraws the last line without tracing again. awake must have built the
 * dots first, since later code only moves, tints and toggles them.
 */
#include "game/ball/AimGuide.hpp"

#include "game/ball/Ball.hpp"
#include "game/ball/FlightStep.hpp"
#include "game/common/Ground.hpp"
#include "game/match/GameManager.hpp"
#include "game/settings/PlayerSettings.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float dot_height = 0.03f; // just above the pitch
constexpr float first_dot = 0.6f;   // the line starts clear of the ball
constexpr float after_fade = 0.35f; // the stretch after the rebound fades to this share toward its end
constexpr float jump_slack = 1.01f; // a step that moved the ball further was a put-back off the pitch

} // namespace

// dots and dotSize are read once, in awake, so changing them later leaves the existing dots as
// they are. The other fields are read as the line is traced, drawn or faded.
void AimGuide::reflect(engine::Reflector& r) {
    r.field("color", color, "the dots from the ball to the first rebound");
    r.field("afterColor", afterColor, "the dots after it, fading toward the line's end");
    r.field("spacing", spacing, "world units between dots");
    r.field("dotSize", dotSize, "world units across a dot");
    r.field("afterLength", afterLength, "world units of flight shown after the first rebound");
    r.field("reach", reach, "world units traced before the first rebound, at most");
    r.field("fadeSeconds", fadeSeconds, "real seconds the line takes to fade after the throw");
    r.field("dots", dots, "dots made ready at creation; a longer line is cut");
}

void AimGuide::awake() {
    m_trace.corners.reserve(8);
    m_overlaps.reserve(16);
    // A negative count becomes zero before the cast to size_t, which would otherwise turn it into
    // a huge reserve.
    const int count = std::max(dots, 0);
    m_dots.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& dot = world().create_object("Dot", &game_object());
        auto& sprite = dot.add_component<engine::SpriteRenderer>();
        sprite.sprite = "dot";
        sprite.size = glm::vec2(dotSize);
        dot.set_active(false);
        m_dots.push_back(&sprite);
    }
}

// Gives null unless a running match has the press down and the ball in the player. The match and
// its ball are tested before they are followed.
const Ball* AimGuide::aimed_ball() const {
    const GameManager* match = GameManager::instance.get();
    if (!match || match->stopGame || !match->press || !match->ball || !match->ball->inPlayer)
        return nullptr;
    return match->ball;
}

// m_alpha above zero means that dots are showing. Turning the setting off hides them at once,
// without a fade, and the test on m_alpha keeps later frames from hiding them again.
void AimGuide::late_update() {
    if (!player_settings::is_on(world(), player_settings::aim_guide_key)) {
        if (m_alpha > 0.0f)
            hide_dots();
        m_alpha = 0.0f;
        return;
    }
    if (const Ball* ball = aimed_ball()) {
        trace(*ball, m_trace);
        m_alpha = 1.0f;
        place_dots(m_alpha);
        return;
    }
    if (m_alpha <= 0.0f)
        return;
    // The thrown ball flies the line just shown; it fades where it lies.
    m_alpha = fadeSeconds > 0.0f ? m_alpha - world().time().unscaled_delta / fadeSeconds : 0.0f;
    // With fadeSeconds 0.5, a frame of 0.02 s takes 0.04 off m_alpha. Unscaled time keeps the fade
    // running when game time is slowed or stopped.
    if (m_alpha > 0.0f)
        place_dots(m_alpha);
    else
        hide_dots();
}

// Ends at a goal or portal, at the second rebound, when afterLength or reach is used up, or at a
// put-back. Unless the ball has no travel, it leaves at least two corners, which may coincide.
void AimGuide::trace(const Ball& ball, Trace& out) {
    out.corners.clear();
    out.rebound.reset();
    out.volume = nullptr;
    const engine::Transform& at = ball.transform();
    out.corners.push_back(on_ground(at.position()));
    // Thrown, the ball flies at its flight speed, rising toward the flight height, from where it lies.
    const flight::Motion motion{ball.startSpeed, true, ball.ghost, true};
    const float step = world().time().fixed_delta;
    const float travel = motion.speed * step;
    // Zero travel would divide by zero in the step count below. With the ball's point as the only
    // corner, place_dots shows nothing.
    if (travel <= 0.0f)
        return;

    struct Tracing {
        flight::FreePose pose;
        bool ghost;
        Trace& out;
        int turns = 0;
    } tracing{flight::FreePose(at.position(), at.rotation()), ball.ghost, out};
    // The ball turns where it is when a ray meets a surface that turns it.
    const flight::Meet meet = [&tracing](const glm::vec3& direction, const engine::RaycastHit& hit) {
        // A surface the ghost ball passes adds no corner and counts as no turn. Only the first
        // real turn sets rebound.
        if (!flight::ghost_passes(*hit.object, tracing.ghost)) {
            const glm::vec3 corner = on_ground(tracing.pose.position());
            if (!tracing.out.rebound)
                tracing.out.rebound = corner;
            tracing.out.corners.push_back(corner);
            ++tracing.turns;
        }
        return flight::reflected_heading(direction, hit.normal);
    };

    engine::Physics& physics = world().system<engine::Physics>();
    const auto* body = ball.get_component<engine::SphereCollider>();
    const glm::vec3 scale = at.lossy_scale();
    // The largest axis scale sizes the sphere: radius 0.5 at scale (1, 2, 1) gives 1.0.
    const float radius = body ? body->radius() * std::max({scale.x, scale.y, scale.z}) : 0.0f;
    float before = 0.0f; // flight to the first rebound
    float after = 0.0f;  // and since
    glm::vec3 last = out.corners.front();
    // Bounds the walk even if the ball barely moves. Reach 10, afterLength 2 and travel 0.5 give
    // 24 steps, plus one.
    const int steps = static_cast<int>(std::ceil((reach + afterLength) / travel)) + 1;
    for (int i = 0; i < steps; ++i) {
        // Read before the step, so the step that contains the first rebound counts wholly toward
        // `before`.
        const bool rebounded = tracing.turns > 0;
        flight::step(physics, ball.collisionMask, step, motion, tracing.pose, meet);
        const glm::vec3 now = on_ground(tracing.pose.position());
        const float moved = glm::distance(last, now);
        if (moved > travel * jump_slack)
            break; // put back onto the pitch: the line ends where the ball left it
        (rebounded ? after : before) += moved;
        // The assignment is intended: it stores the volume and tests it. Coming before the turn
        // check, it lets a goal reached in the same step as a second rebound still be recorded.
        if (body && (out.volume = volume_at(tracing.pose.position(), radius))) {
            out.corners.push_back(now);
            return;
        }
        if (tracing.turns > 1)
            return; // the second rebound ends the line
        // Cuts the overshoot back along the last step. With afterLength 3, after 3.1 and moved
        // 0.2, the end lies halfway back toward `last`.
        if (after >= afterLength) {
            const float over = after - afterLength;
            out.corners.push_back(moved > 0.0f ? now + (last - now) * (over / moved) : now);
            return;
        }
        // `last` still holds the previous step's point here, so the line stops short of reach.
        if (!rebounded && tracing.turns == 0 && before >= reach)
            break;
        last = now;
    }
    out.corners.push_back(last);
}

// Goals and portals are triggers, so the query must include them, and it searches all layers
// rather than the ball's collision mask. The tag alone is not enough: a solid collider with the
// same tag is ignored.
const engine::GameObject* AimGuide::volume_at(const glm::vec3& centre, float radius) {
    world().system<engine::Physics>().overlap_sphere(centre, radius, m_overlaps, engine::all_layers,
                                                     engine::QueryTriggers::Collide);
    for (const engine::Collider* collider : m_overlaps) {
        const engine::GameObject& object = collider->game_object();
        if (collider->is_trigger() && (object.compare_tag("PlayerGoal") || object.compare_tag("EnemyGoal") ||
                                       object.compare_tag("Portal")))
            return &object;
    }
    return nullptr;
}

void AimGuide::place_dots(float alpha) {
    const auto& corners = m_trace.corners;
    // The first rebound is the first corner after the ball's own point.
    const float to_rebound = m_trace.rebound && corners.size() > 1 ? glm::distance(corners[0], corners[1])
                                                                   : std::numeric_limits<float>::infinity();
    // `along` carries over from one segment to the next, so spacing holds around corners. With
    // spacing 0.5 and a first segment of 1.0, dots fall at 0.6 and then at 1.1, which is 0.1 into
    // the second segment.
    std::size_t next = 0;
    float along = first_dot; // the next dot's distance from the ball along the line
    float walked = 0.0f;     // the current segment's start's
    for (std::size_t i = 0; i + 1 < corners.size() && next < m_dots.size(); ++i) {
        const glm::vec3 a = corners[i];
        const glm::vec3 b = corners[i + 1];
        const float length = glm::distance(a, b);
        // With positive spacing, `along` is already past `walked` when a segment begins, so one of
        // zero length is skipped and never divides by zero.
        for (; along <= walked + length && next < m_dots.size(); along += spacing) {
            const glm::vec3 p = a + (b - a) * ((along - walked) / length);
            engine::Color tint = color;
            // With to_rebound 4 and afterLength 2, a dot at 5 has share 0.5 and keeps 0.675 of
            // afterColor's alpha.
            if (along > to_rebound) {
                const float share =
                    afterLength > 0.0f ? std::clamp((along - to_rebound) / afterLength, 0.0f, 1.0f) : 1.0f;
                tint = afterColor;
                tint.a *= 1.0f - (1.0f - after_fade) * share;
            }
            tint.a *= alpha;
            engine::SpriteRenderer& dot = *m_dots[next++];
            dot.color = tint;
            dot.game_object().transform().set_position({p.x, dot_height, p.z});
            dot.game_object().set_active(true);
        }
        walked += length;
    }
    // Switches off dots left over from a longer line in an earlier frame.
    for (; next < m_dots.size(); ++next)
        m_dots[next]->game_object().set_active(false);
}

void AimGuide::hide_dots() {
    for (engine::SpriteRenderer* dot : m_dots)
        dot->game_object().set_active(false);
}
