/*
 * Attaches itself to a thrown object once, records the height it stands at, and each frame passes
 * that height with the physics gravity to fly_knocked_out.
 */
#include "game/characters/KnockedOutBody.hpp"

#include "game/characters/KnockOut.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"

void KnockedOutBody::keep(engine::GameObject& object, std::unique_ptr<KnockedOutBody> ready) {
    // A later throw may start in mid-air, so the first recorded floor stands; an unused `ready` is
    // destroyed on return.
    if (object.get_component<KnockedOutBody>())
        return;
    KnockedOutBody& body =
        ready ? object.adopt_component(std::move(ready)) : object.add_component<KnockedOutBody>();
    body.floor = object.transform().position().y;
}

void KnockedOutBody::reflect(engine::Reflector& r) {
    r.field("floor", floor, engine::Access::State,
            "a helper knocked out for good lands at this height, the one it stood at");
}

// After the frame's physics steps, as the thrown characters are kept.
void KnockedOutBody::update() {
    if (auto* body = get_component<engine::Rigidbody>())
        fly_knocked_out(*body, transform(), floor, world().system<engine::Physics>().settings().gravity,
                        world().time().delta);
}
