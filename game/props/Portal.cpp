#include "game/props/Portal.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

using engine::Access;

void Portal::reflect(engine::Reflector& r) {
    r.field("blue", blue, "declared; nothing reads it");
    r.field("port", port, "the linked portal, where the ball is sent");
    r.field("coll", coll, "declared; nothing reads it");
    r.field("exit", exit, Access::State,
            "the ball arrived here from `port`: it is not sent on until it leaves");
    r.field("activ", activ, Access::State,
            "set at every send and every departure after an arrival; nothing reads it");
}

void Portal::on_trigger_enter(engine::Collider& other) {
    engine::GameObject& object = other.game_object();
    if (!object.compare_tag("Ball") || exit || !port)
        return;
    port->exit = true;
    // The ball comes out where the partner stands, facing as it faces; a thrown ball climbs back to its
    // flight height from the partner's own height as it flies on.
    const engine::Transform& there = port->transform();
    object.transform().set_position_and_rotation(there.position(), there.rotation());
    activ = true;
}

void Portal::on_trigger_exit(engine::Collider& other) {
    if (other.game_object().compare_tag("Ball") && exit) {
        exit = false;
        activ = true;
    }
}
