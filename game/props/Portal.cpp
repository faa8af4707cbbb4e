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
    // The ball comes out where the partner stands, facing as it faces, at the height it flew at: a
    // thrown ball keeps flying level at its flight height, whatever the portal's own height.
    const engine::Transform& there = port->transform();
    const glm::vec3 exitAt{there.position().x, object.transform().position().y, there.position().z};
    object.transform().set_position_and_rotation(exitAt, there.rotation());
    activ = true;
}

void Portal::on_trigger_exit(engine::Collider& other) {
    if (other.game_object().compare_tag("Ball") && exit) {
        exit = false;
        activ = true;
    }
}
