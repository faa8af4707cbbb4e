#include "platform/render/HumanoidMotion.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr float stride_rate = 11.0f; // radians of stride per second at full run
constexpr float ease_rate = 8.0f;    // how fast standing and running blend, per second

glm::quat about_x(float radians) {
    return glm::angleAxis(radians, glm::vec3(1.0f, 0.0f, 0.0f));
}
glm::quat about_y(float radians) {
    return glm::angleAxis(radians, glm::vec3(0.0f, 1.0f, 0.0f));
}
glm::quat about_z(float radians) {
    return glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f));
}

// Runs `clock` on while it is below `length`, then parks it at -1.
void run_clock(float& clock, float length, float seconds) {
    if (clock < 0.0f)
        return;
    clock += seconds;
    if (clock >= length)
        clock = -1.0f;
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The right arm's swing of a throw, in radians about x (negative raises it forward and up).
float throw_swing(float t) {
    const float p = t / HumanoidMotion::throw_seconds;
    // Up and back over the shoulder, through to the front at shoulder height, then down.
    if (p < 0.35f)
        return -3.4f * smooth(p / 0.35f);
    if (p < 0.6f)
        return -3.4f + 2.2f * smooth((p - 0.35f) / 0.25f);
    return -1.2f * (1.0f - smooth((p - 0.6f) / 0.4f));
}

// How much a throw stretches the body up at `p` of its length: a crouch while the arm winds up, a stretch
// as it comes through, settling as the arm drops.
float throw_stretch(float p) {
    if (p < 0.3f)
        return -0.07f * std::sin(p / 0.3f * glm::pi<float>() * 0.5f);
    if (p < 0.55f)
        return glm::mix(-0.07f, 0.1f, smooth((p - 0.3f) / 0.25f));
    return 0.1f * (1.0f - smooth((p - 0.55f) / 0.45f));
}

// Stretches the body up by `amount` of its height (below 0: squashes it), keeping its volume.
void stretch(HumanoidPose& pose, float amount) {
    const float up = pose.body_scale.y * (1.0f + amount);
    const float across = 1.0f / std::sqrt(std::max(up, 0.2f));
    pose.body_scale = {across, up, across};
}

} // namespace

void HumanoidMotion::advance(const MotionInput& input, float seconds) {
    seconds = std::max(seconds, 0.0f);
    if (input.hit)
        m_throw = 0.0f;
    else
        run_clock(m_throw, throw_seconds, seconds);
    if (input.fly)
        m_tumble = 0.0f;
    else
        run_clock(m_tumble, tumble_seconds, seconds);
    if (input.win)
        m_jump = 0.0f;
    else
        run_clock(m_jump, jump_seconds, seconds);
    if (input.squash > 0.0f) {
        m_squash = 0.0f;
        m_squash_amount = input.squash;
    } else {
        run_clock(m_squash, squash_seconds, seconds);
    }
    if (input.slump)
        m_slump = 0.0f;
    else
        run_clock(m_slump, slump_seconds, seconds);

    const float target = input.run ? 1.0f : 0.0f;
    m_run_weight += (target - m_run_weight) * std::min(1.0f, ease_rate * seconds);
    m_move = input.move < 0.0f ? -1.0f : 1.0f;
    const float lean_target = input.run ? std::clamp(input.side, -1.0f, 1.0f) : 0.0f;
    m_lean += (lean_target - m_lean) * std::min(1.0f, ease_rate * seconds);
    if (m_run_weight > 0.01f)
        m_phase = std::fmod(m_phase + stride_rate * seconds * m_move, glm::two_pi<float>());
    m_idle = std::fmod(m_idle + seconds, 1000.0f);
}

HumanoidPose HumanoidMotion::pose() const {
    using enum Joint;
    HumanoidPose pose;
    auto at = [&pose](Joint j) -> glm::quat& { return pose.rotation[static_cast<std::size_t>(j)]; };

    // Standing: arms a little out, a slow breath.
    const float breath = std::sin(m_idle * 2.4f) * 0.03f;
    at(UpperArmLeft) = about_z(-0.12f);
    at(UpperArmRight) = about_z(0.12f);
    at(Chest) = about_x(breath);

    // Running: legs and arms swing in opposition, knees and elbows bend, the body bobs and leans.
    const float w = m_run_weight;
    const float swing = std::sin(m_phase) * 0.75f * w;
    at(ThighLeft) = about_x(swing);
    at(ThighRight) = about_x(-swing);
    at(ShinLeft) = about_x(std::max(0.0f, std::sin(m_phase + 1.2f)) * 1.1f * w);
    at(ShinRight) = about_x(std::max(0.0f, -std::sin(m_phase + 1.2f)) * 1.1f * w);
    at(UpperArmLeft) = about_z(-0.12f) * about_x(-swing * 0.9f);
    at(UpperArmRight) = about_z(0.12f) * about_x(swing * 0.9f);
    at(ForearmLeft) = about_x(-0.9f * w);
    at(ForearmRight) = about_x(-0.9f * w);
    at(Chest) = about_x(breath + 0.18f * w * m_move) * about_y(std::sin(m_phase) * 0.15f * w);
    pose.root_offset.y = std::abs(std::sin(m_phase)) * 0.06f * w;
    pose.root_rotation = about_z(-m_lean * 0.12f);

    if (m_throw >= 0.0f) {
        const float p = m_throw / throw_seconds;
        at(UpperArmRight) = about_z(0.2f) * about_x(throw_swing(m_throw));
        at(ForearmRight) = about_x(-0.6f * std::sin(p * glm::pi<float>()));
        at(Chest) = at(Chest) * about_y(-0.5f * std::sin(p * glm::pi<float>()));
        stretch(pose, throw_stretch(p));
    }
    if (m_squash >= 0.0f) {
        // Down at once, then a springy return that overshoots a little.
        const float p = m_squash / squash_seconds;
        stretch(pose, -m_squash_amount * std::cos(p * 1.5f * glm::pi<float>()) * (1.0f - p));
    }
    if (m_slump >= 0.0f) {
        // Slumps over half a second, holds with a slow shake of the head, straightens at the end.
        const float p = m_slump / slump_seconds;
        const float hang = smooth(m_slump / 0.5f) * (1.0f - smooth((p - 0.85f) / 0.15f));
        at(Chest) = at(Chest) * about_x(0.45f * hang);
        at(Head) = about_x(0.55f * hang) * about_y(std::sin(m_slump * 5.0f) * 0.35f * hang);
        at(UpperArmLeft) = glm::slerp(at(UpperArmLeft), about_z(0.05f), hang);
        at(UpperArmRight) = glm::slerp(at(UpperArmRight), about_z(-0.05f), hang);
        at(ForearmLeft) = glm::slerp(at(ForearmLeft), about_x(-0.1f), hang);
        at(ForearmRight) = glm::slerp(at(ForearmRight), about_x(-0.1f), hang);
        pose.root_offset.y -= 0.05f * hang;
        stretch(pose, -0.04f * hang);
    }
    if (m_jump >= 0.0f) {
        // Three hops, arms overhead, waving.
        const float p = m_jump / jump_seconds;
        pose.root_offset.y = std::abs(std::sin(p * 3.0f * glm::pi<float>())) * 0.45f;
        const float wave = std::sin(m_jump * 14.0f) * 0.25f;
        at(UpperArmLeft) = about_z(-0.35f - wave) * about_x(-3.0f);
        at(UpperArmRight) = about_z(0.35f + wave) * about_x(-3.0f);
        at(ForearmLeft) = about_x(-0.3f);
        at(ForearmRight) = about_x(-0.3f);
        const float tuck = std::max(0.0f, std::sin(p * 3.0f * glm::pi<float>())) * 0.6f;
        at(ThighLeft) = about_x(-tuck);
        at(ThighRight) = about_x(-tuck);
        at(ShinLeft) = about_x(tuck * 1.4f);
        at(ShinRight) = about_x(tuck * 1.4f);
    }
    if (m_tumble >= 0.0f) {
        // One backward flip around the hips, limbs flung wide, settling at the end.
        const float p = m_tumble / tumble_seconds;
        pose.root_rotation = about_x(-glm::two_pi<float>() * smooth(p));
        pose.root_offset.y = std::sin(p * glm::pi<float>()) * 0.5f;
        const float spread = std::sin(p * glm::pi<float>()) * 1.3f;
        at(UpperArmLeft) = about_z(-0.12f - spread);
        at(UpperArmRight) = about_z(0.12f + spread);
        at(ThighLeft) = about_z(-spread * 0.4f);
        at(ThighRight) = about_z(spread * 0.4f);
    }
    return pose;
}

} // namespace engine
