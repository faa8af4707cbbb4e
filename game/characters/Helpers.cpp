#include "game/characters/Helpers.hpp"

#include "game/ball/Ball.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

using engine::Access;

void Helpers::reflect(engine::Reflector& r) {
    r.field("helperType", helperType);
    r.field("speed", speed);
    r.field("nextStepZ", nextStepZ);
    r.field("nextStepX", nextStepX);
    r.field("radius", radius);
    r.field("randomPos", randomPos);
    r.field("render", render);
    r.field("playerTeam", playerTeam);
    r.field("smoke", smoke);
    r.field("walk", walk, Access::State);
    r.field("newPos", newPos, Access::State);
    r.field("centre", centre, Access::State);
    r.field("randPos", randPos, Access::State);
    r.field("startPos", startPos, Access::State);
    r.field("point01", point01, Access::State);
    r.field("angle", angle, Access::State);
    r.field("move", move, Access::State);
    r.field("side", side, Access::State);
    r.field("startSpeed", startSpeed, Access::State);
    r.field("run", run, Access::State);
    r.field("fireBallMode", fireBallMode, Access::State);
    r.field("pTeam", pTeam, Access::State);
    r.field("ball", ball, Access::State);
    r.field("coll", coll, Access::State);
    r.field("rb", rb, Access::State);
    r.field("anim", anim, Access::State);
    r.field("interval", interval, Access::State);
}
