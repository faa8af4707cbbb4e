#include "game/props/Portal.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

using engine::Access;

void Portal::reflect(engine::Reflector& r) {
    r.field("blue", blue);
    r.field("port", port);
    r.field("coll", coll);
    r.field("exit", exit, Access::State);
    r.field("activ", activ, Access::State);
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
