#include "game/props/Bomba.hpp"

#include "game/match/GameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>

using engine::Access;

void Bomba::reflect(engine::Reflector& r) {
    r.field("caughtBalls", caughtBalls);
    r.field("power", power);
    r.field("explode", explode);
    r.field("Mesh", Mesh);
    r.field("explosionVFX", explosionVFX);
    r.field("sColl", sColl);
    r.field("rb", rb);
    r.field("radius", radius);
    r.field("playerSide", playerSide, Access::State);
}

void Bomba::ActivateBomba() {
    if (Mesh)
        Mesh->set_active(true);
    if (sColl)
        sColl->set_enabled(true);
}

void Bomba::on_destroy() {
    if (GameManager* match = GameManager::instance.get())
        std::erase(match->bombas, this);
}
