#include "game/ball/Ball.hpp"

#include "game/characters/EnemyController.hpp"
#include "game/characters/PlayerController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/physics/ConstantForce.hpp"
#include "platform/physics/Rigidbody.hpp"

using engine::Access;

void Ball::reflect(engine::Reflector& r) {
    r.field("collisionMask", collisionMask);
    r.field("speed", speed);
    r.field("inPlayer", inPlayer, Access::State);
    r.field("inEnemy", inEnemy, Access::State);
    r.field("targetPostition", targetPostition, Access::State);
    r.field("heplerTargetPostition", heplerTargetPostition, Access::State);
    r.field("playerTargetPorision", playerTargetPorision, Access::State);
    r.field("renderBall", renderBall);
    r.field("arrow", arrow);
    r.field("fireBallVFX", fireBallVFX);
    r.field("hitVFX", hitVFX);
    r.field("player", player, Access::State);
    r.field("enemy", enemy, Access::State);
    r.field("tril", tril, Access::State);
    r.field("hitPlayer", hitPlayer, Access::State);
    r.field("hitBall", hitBall, Access::State);
    r.field("enemyOut", enemyOut, Access::State);
    r.field("playerOut", playerOut, Access::State);
    r.field("glow", glow);
    r.field("fireBall", fireBall, Access::State);
    r.field("ghost", ghost, Access::State);
    r.field("sprites", sprites);
    r.field("enemyColor", enemyColor);
    r.field("playerColor", playerColor);
    r.field("startSpeed", startSpeed, Access::State);
    r.field("goalspeed", goalspeed, Access::State);
    r.field("falling", falling, Access::State);
    r.field("winPlayer", winPlayer, Access::State);
    r.field("posY", posY, Access::State);
    r.field("goal", goal, Access::State);
    r.field("goalS", goalS, Access::State);
    r.field("pTrail", pTrail, Access::State);
    r.field("goalCheck", goalCheck, Access::State);
    r.field("enemyG", enemyG, Access::State);
    r.field("playerG", playerG, Access::State);
    r.field("rekoshtCont", rekoshtCont, Access::State);
    r.field("rb", rb, Access::State);
    r.field("cf", cf, Access::State);
    r.field("playerDist", playerDist, Access::State);
    r.field("enemyDist", enemyDist, Access::State);
    r.field("fireballTimer", fireballTimer, Access::State);
}
