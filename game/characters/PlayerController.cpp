#include "game/characters/PlayerController.hpp"

#include "game/ball/Ball.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Image.hpp"

using engine::Access;

void PlayerController::reflect(engine::Reflector& r) {
    r.field("mask", mask);
    r.field("smoke", smoke);
    r.field("speed", speed);
    r.field("offsetZ", offsetZ);
    r.field("startGame", startGame, Access::State);
    r.field("outThis", outThis, Access::State);
    r.field("point", point);
    r.field("cameraPos", cameraPos);
    r.field("fireball_bar", fireball_bar);
    r.field("root", root, Access::State);
    r.field("ball", ball, Access::State);
    r.field("zPos", zPos, Access::State);
    r.field("posClick", posClick, Access::State);
    r.field("pDown", pDown, Access::State);
    r.field("rootOffset", rootOffset, Access::State);
    r.field("handStartPos", handStartPos, Access::State);
    r.field("newPos", newPos, Access::State);
    r.field("look", look, Access::State);
    r.field("bColl", bColl, Access::State);
    r.field("anim", anim, Access::State);
    r.field("rb", rb, Access::State);
    r.field("run", run, Access::State);
    r.field("getball", getball, Access::State);
    r.field("move", move, Access::State);
    r.field("side", side, Access::State);
    r.field("swipeDist", swipeDist, Access::State);
    r.field("secTime", secTime, Access::State);
    r.field("swipeOff", swipeOff, Access::State);
    r.field("inBall", inBall, Access::State);
    r.field("winAnim", winAnim, Access::State);
    r.field("fireballTimer", fireballTimer, Access::State);
    r.field("fireballExpPos", fireballExpPos, Access::State);
    r.field("interval", interval, Access::State);
    r.field("intervalShort", intervalShort, Access::State);
}

void PlayerController::WinMatchAnim() {
    if (winAnim)
        return;
    // Turned to face -z, toward the camera's win view.
    const glm::quat facingBack = engine::from_euler({0.0f, 180.0f, 0.0f});
    transform().set_rotation(facingBack);
    if (anim) {
        anim->transform().set_rotation(facingBack);
        anim->apply_root_motion = true;
        anim->set_trigger("win");
    }
    winAnim = true;
}
