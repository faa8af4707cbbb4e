#include "game/props/CameraControl.hpp"

#include "game/characters/PlayerController.hpp"
#include "game/match/GameManager.hpp"

namespace {

// Degrees per second of the glide per world unit per second of `smooth`.
constexpr float angle_speed_divisor = 1.2f;

// A rotation read back as Euler angles carries float noise: a level roll of 0 may read 359.9998. Gliding
// toward that, the camera would roll nearly a whole turn. Angles this close below 360 read as the small
// negative angle they are; every other angle keeps its 0..360 value, so a glide from 350 to 10 still runs
// down through 180.
constexpr float seam_noise_degrees = 0.01f;

glm::vec3 read_angles(const engine::Transform& pose) {
    glm::vec3 angles = pose.euler_angles();
    for (int i = 0; i < 3; ++i)
        if (angles[i] > 360.0f - seam_noise_degrees)
            angles[i] -= 360.0f;
    return angles;
}

// The camera anchor on the current player character, or null while there is none.
engine::GameObject* anchor() {
    GameManager* match = GameManager::instance.get();
    if (!match || !match->player)
        return nullptr;
    return match->player->cameraPos;
}

} // namespace

void CameraControl::reflect(engine::Reflector& r) {
    using engine::Access;
    r.field("smooth", smooth, "glide speed: world units per second; degrees per second are smooth / 1.2");
    r.field("win", win, Access::State, "set: glide to the anchor; clear: glide back to the start pose");
    r.field("stop", stop, Access::State, "at rest: the fixed step does nothing");
    r.field("startPos", startPos, Access::State, "world position at start-up");
    r.field("startRot", startRot, Access::State, "Euler angles at start-up, degrees, each in 0..360");
}

void CameraControl::start() {
    startPos = transform().position();
    startRot = read_angles(transform());
    stop = true;
}

void CameraControl::fixed_update() {
    if (stop)
        return;
    const float step_seconds = world().time().delta; // the fixed step, in scaled game seconds
    if (win)
        glide_to_anchor(step_seconds);
    else
        glide_back(step_seconds);
}

void CameraControl::glide_to_anchor(float step_seconds) {
    world().set_time_scale(1.0f);
    const engine::GameObject* target = anchor();
    if (!target)
        return;
    engine::Transform& pose = transform();
    // Euler angles move as a plain vector of degrees, without wrapping: 350 to 10 runs down through 180.
    pose.set_position(
        engine::move_towards(pose.position(), target->transform().position(), smooth * step_seconds));
    pose.set_euler_angles(engine::move_towards(read_angles(pose), read_angles(target->transform()),
                                               smooth / angle_speed_divisor * step_seconds));
}

void CameraControl::glide_back(float step_seconds) {
    engine::Transform& pose = transform();
    const glm::vec3 position = engine::move_towards(pose.position(), startPos, smooth * step_seconds);
    const glm::vec3 euler =
        engine::move_towards(read_angles(pose), startRot, smooth / angle_speed_divisor * step_seconds);
    pose.set_position(position);
    pose.set_euler_angles(euler);
    // Compares what was just set, not what reads back: a rotation does not return its Euler angles exactly.
    if (engine::approx_equal(euler, startRot) && engine::approx_equal(position, startPos))
        stop = true;
}
