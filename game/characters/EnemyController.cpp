#include "game/characters/EnemyController.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/PlayerController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

using engine::Access;

void EnemyController::reflect(engine::Reflector& r) {
    r.field("speed", speed);
    r.field("body", body);
    r.field("cap", cap);
    r.field("smoke", smoke);
    r.field("outThis", outThis, Access::State);
    r.field("ball", ball, Access::State);
    r.field("newPos", newPos, Access::State);
    r.field("targetPostition", targetPostition, Access::State);
    r.field("player", player, Access::State);
    r.field("anim", anim, Access::State);
    r.field("boom", boom, Access::State);
    r.field("rb", rb, Access::State);
    r.field("bColl", bColl, Access::State);
    r.field("fireBallMode", fireBallMode, Access::State);
    r.field("newCheckPoint", newCheckPoint, Access::State);
    r.field("run", run, Access::State);
    r.field("hit", hit, Access::State);
    r.field("blocking", blocking, Access::State);
    r.field("move", move, Access::State);
    r.field("zPosLimit", zPosLimit, Access::State);
    r.field("walkTime", walkTime, Access::State);
    r.field("fireballTimer", fireballTimer, Access::State);
    r.field("fireballExpPos", fireballExpPos, Access::State);
    r.field("interval", interval, Access::State);
}
