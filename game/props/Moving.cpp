#include "game/props/Moving.hpp"

#include "platform/core/Math.hpp"

void Moving::reflect(engine::Reflector& r) {
    using engine::Access;
    r.field("moveType", moveType, "slide, spin, or both");
    r.field("moveSpeed", moveSpeed, "slide speed, world units per scaled second");
    r.field("rotateSpeed", rotateSpeed, "degrees per scaled second of the target angle, and the turn's rate");
    r.field("invertRotate", invertRotate, "spin the other way");
    r.field("moveSide", moveSide, "far end of the slide: (x offset, z offset) from the start");
    r.field("desiredRot", desiredRot, Access::State, "target angle about the vertical axis, degrees");
    r.field("newPos", newPos, Access::State, "far end of the slide");
    r.field("curPos", curPos, Access::State, "the end it slides toward");
    r.field("startPos", startPos, Access::State, "near end: the position at creation");
    r.field("stop", stop, Access::State, "kept for data compatibility; nothing reads it");
}

void Moving::on_enable() {
    // The spin starts from the z angle, not from the y angle it drives: an obstacle placed turned about y
    // first swings back toward the spin's own angle.
    desiredRot = transform().euler_angles().z;
}

void Moving::start() {
    startPos = transform().position();
    newPos = startPos + glm::vec3(moveSide.x, 0.0f, moveSide.y);
}

void Moving::fixed_update() {
    switch (moveType) {
    case MoveType::Move:
        Move();
        break;
    case MoveType::Rotate:
        Rotate();
        break;
    case MoveType::MoveAndRotate:
        Move();
        Rotate();
        break;
    default:
        // A value outside the enumeration (set by number in data) leaves the obstacle still.
        break;
    }
}

void Moving::Move() {
    const float step = world().time().delta;
    const glm::vec3 position = transform().position();
    if (engine::approx_equal(position, newPos))
        curPos = startPos;
    if (engine::approx_equal(position, startPos))
        curPos = newPos;
    transform().set_position(engine::move_towards(position, curPos, moveSpeed * step));
}

void Moving::Rotate() {
    const float step = world().time().delta;
    desiredRot += invertRotate ? -rotateSpeed * step : rotateSpeed * step;
    const glm::vec3 euler = transform().euler_angles();
    const glm::quat target = engine::from_euler({euler.x, desiredRot, euler.z});
    // A negative rotate speed clamps the factor to 0: the target drifts but the obstacle stays put.
    transform().set_rotation(engine::nlerp(transform().rotation(), target, step * rotateSpeed));
}
