#include "game/props/Moving.hpp"

#include "platform/core/Math.hpp"

void Moving::reflect(engine::Reflector& r) {
    using engine::Access;
    r.field("moveType", moveType);
    r.field("moveSpeed", moveSpeed);
    r.field("rotateSpeed", rotateSpeed);
    r.field("invertRotate", invertRotate);
    r.field("moveSide", moveSide);
    r.field("desiredRot", desiredRot, Access::State);
    r.field("newPos", newPos, Access::State);
    r.field("curPos", curPos, Access::State);
    r.field("startPos", startPos, Access::State);
    r.field("stop", stop, Access::State);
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
