#include "game/ball/FlightStep.hpp"

#include "game/common/Pitch.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Physics.hpp"

#include <cmath>

namespace flight {

namespace {

constexpr float rise_rate = 20.0f;         // interpolation factor per second toward the flight height
constexpr float side_bound = 9.0f;         // |x| beyond this is off the pitch...
constexpr float side_return = 7.5f;        // ...and the ball is put back here
constexpr float end_bound = 20.0f;         // |z| beyond this is off the pitch...
constexpr float end_return = 15.0f;        // ...and the ball is put back here
constexpr float look_ahead_margin = 0.35f; // world units beyond one step's travel
constexpr int turns_per_step = 3;          // rebounds before one advance: two faces of a corner and back
constexpr float degrees_per_radian = 57.29578f;

// The height the step gives the ball: a thrown one rises, any other lies on the pitch.
float height_after(const glm::vec3& p, const Motion& motion, float step) {
    return motion.raised ? engine::lerp(p.y, pitch::flight_height, rise_rate * step) : 0.0f;
}

void keep_in_bounds(Pose& pose) {
    glm::vec3 p = pose.position();
    if (p.x > side_bound)
        p.x = side_return;
    if (p.x < -side_bound)
        p.x = -side_return;
    if (p.z > end_bound)
        p.z = end_return;
    if (p.z < -end_bound)
        p.z = -end_return;
    if (p != pose.position())
        pose.set_position(p);
}

// Rebounds before the advance off a surface that stands within this step's travel, at the height the step
// gives the ball (a ball lying on the pitch would graze the foot of a wall); true when it turned the ball.
// Only a surface that turns the ball counts here: bombs, and in ghost mode blocks and helpers, are passed
// as in flight.
bool look_along_step(engine::Physics& physics, engine::LayerMask mask, float step, const Motion& motion,
                     Pose& pose, const Meet& meet) {
    const glm::vec3 p = pose.position();
    const glm::vec3 direction = pose.forward();
    const auto hit =
        physics.raycast({p.x, height_after(p, motion, step), p.z}, direction, motion.speed * step, mask);
    if (!hit || !hit->object || hit->object->compare_tag("Bomba") || ghost_passes(*hit->object, motion.ghost))
        return false;
    pose.set_heading(meet(direction, *hit));
    return true;
}

} // namespace

bool ghost_passes(const engine::GameObject& object, bool ghost) {
    return ghost && (object.compare_tag("Helper") || object.compare_tag("Block"));
}

FreePose::FreePose(const glm::vec3& position, const glm::quat& rotation)
    : m_position(position), m_rotation(glm::normalize(rotation)) {}

void FreePose::set_heading(float heading) {
    m_rotation = glm::normalize(engine::from_euler({0.0f, heading, 0.0f}));
}

bool step(engine::Physics& physics, engine::LayerMask mask, float step, const Motion& motion, Pose& pose,
          const Meet& meet) {
    // The look-ahead of the step before covers this step's travel, except where it could not: on the first
    // step after a hold, and after a rebound in a corner, whose new heading may meet another surface
    // within one step. The ray cannot see a surface from inside it: the ball would fly on through.
    if (motion.speed > 0.0f)
        for (int turn = 0; turn < turns_per_step && look_along_step(physics, mask, step, motion, pose, meet);
             ++turn) {
        }

    pose.set_position(pose.position() + pose.forward() * (motion.speed * step));
    const glm::vec3 p = pose.position();
    pose.set_position({p.x, height_after(p, motion, step), p.z});
    keep_in_bounds(pose);
    if (!motion.looks_ahead)
        return false;

    // The ball turns where it is; the next step's advance carries it away from the surface.
    const glm::vec3 direction = pose.forward();
    const auto hit =
        physics.raycast(pose.position(), direction, motion.speed * step + look_ahead_margin, mask);
    // The ball passes bombs; a bomb reacts through its own trigger volume.
    if (hit && hit->object && !hit->object->compare_tag("Bomba")) {
        const float heading = meet(direction, *hit);
        if (!ghost_passes(*hit->object, motion.ghost))
            pose.set_heading(heading);
    }
    return true;
}

float reflected_heading(const glm::vec3& direction, const glm::vec3& normal) {
    const glm::vec3 d = glm::reflect(direction, normal);
    return 90.0f - degrees_per_radian * std::atan2(d.z, d.x);
}

} // namespace flight
