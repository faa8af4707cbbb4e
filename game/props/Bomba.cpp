/*
 * A bomb starts hidden and inert, is armed by ActivateBomba, and goes off when a ball enters its
 * trigger. The blast throws the characters and helpers of the half it lies on and marks them as
 * out. The detonating bomb then raises BOOM on the shared GameManager; every bomb polls that flag
 * in update and switches itself off. The match's bombas list holds plain pointers, so it is
 * cleared at that point, and each bomb also takes itself out when destroyed.
 */
#include "game/props/Bomba.hpp"

#include "game/characters/EnemyController.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/match/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/services/Sound.hpp"

#include <algorithm>

using engine::Access;
using game::show;

namespace {

constexpr float blast_scale = 5.0f;    // impulse = bomb position x power x this
constexpr double remove_seconds = 1.0; // the exploded bomb's object, with its effect, goes then

void fly(engine::Animator* animator) {
    if (animator)
        animator->set_trigger("fly");
}

void throw_body(engine::Rigidbody* body, const glm::vec3& impulse) {
    if (!body)
        return;
    // This has to come before the impulse, because a kinematic body does not react to forces.
    body->set_kinematic(false);
    body->add_impulse(impulse);
}

// The player's character, or whatever else carries the "Player" tag.
void throw_player(engine::GameObject& object, const glm::vec3& impulse) {
    if (auto* player = object.get_component<PlayerController>()) {
        show(player->smoke, false);
        fly(player->anim);
        player->outThis = true;
        // Records where the character stood as the blast caught it, before the impulse moves the
        // body.
        player->fireballExpPos = object.transform().position();
        if (auto* box = object.get_component<engine::BoxCollider>())
            box->set_enabled(false);
    }
    // Set for any object that reaches this point, with or without a PlayerController.
    if (GameManager* match = GameManager::instance.get())
        match->playerOut = true;
    throw_body(object.get_component<engine::Rigidbody>(), impulse);
}

void throw_enemy(engine::GameObject& object, const glm::vec3& impulse) {
    if (auto* enemy = object.get_component<EnemyController>()) {
        show(enemy->smoke, false);
        enemy->outThis = true;
        enemy->boom = true;
        fly(enemy->anim);
        enemy->fireballExpPos = object.transform().position();
    }
    // Unlike the player's case, the box goes off even when the object has no EnemyController.
    if (auto* box = object.get_component<engine::BoxCollider>())
        box->set_enabled(false);
    throw_body(object.get_component<engine::Rigidbody>(), impulse);
}

// Only helpers of the blast's side; a helper never comes back (its component stays off).
void throw_helper(engine::GameObject& object, bool playerSide, const glm::vec3& impulse) {
    // The blast looks up helpers by tag on both halves, so the side is checked here, and a helper
    // of the other team is left untouched.
    auto* helper = object.get_component<Helpers>();
    if (!helper || helper->pTeam != playerSide)
        return;
    show(helper->smoke, false);
    helper->set_enabled(false);
    fly(helper->anim);
    if (auto* collider = object.get_component<engine::Collider>())
        collider->set_enabled(false);
    helper->keep_knocked_out();
    throw_body(object.get_component<engine::Rigidbody>(), impulse);
}

} // namespace

void Bomba::reflect(engine::Reflector& r) {
    r.field("caughtBalls", caughtBalls, "catches after the first one of a match before the wave");
    r.field("power", power, "scale of the blast impulse");
    r.field("explode", explode, "blast effect shown where the bomb goes off");
    r.field("Mesh", Mesh, "the visible model");
    r.field("explosionVFX", explosionVFX, "shown at the detonation");
    r.field("sColl", sColl, "the trigger volume");
    r.field("rb", rb, "kept kinematic");
    r.field("radius", radius, "blast radius, world units");
    r.field("playerSide", playerSide, Access::State, "lay on the player's half at its detonation");
}

// The model and the trigger are off from the start, so no ball can set the bomb off before
// ActivateBomba. The match's counter gets one more than caughtBalls: 3 gives 4.
void Bomba::start() {
    // Every bomb overwrites the counter: with several bombs the one that starts last sets it.
    if (GameManager* match = GameManager::instance.get())
        match->bombaBalls = caughtBalls + 1;
    show(Mesh, false);
    if (sColl)
        sColl->set_enabled(false);
    if (rb)
        rb->set_kinematic(true);
}

void Bomba::update() {
    const GameManager* match = GameManager::instance.get();
    // Holds for the bomb that went off as well, and repeats each frame while BOOM stays set, so
    // DisableBomba must be harmless to run again.
    if (match && match->BOOM)
        DisableBomba();
}

void Bomba::ActivateBomba() {
    if (Mesh)
        Mesh->set_active(true);
    if (sColl)
        sColl->set_enabled(true);
}

void Bomba::DisableBomba() {
    show(Mesh, false);
    if (sColl)
        sColl->set_enabled(false);
    if (rb)
        rb->set_kinematic(true);
    log("DISABLE BOMB");
    // Empties the list for the whole match, not just this bomb's entry.
    if (GameManager* match = GameManager::instance.get())
        match->bombas.clear();
}

void Bomba::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Ball"))
        return;
    // The throw is worked out at once, while the bomb is still in place; its object outlives the
    // blast by remove_seconds so that the effect can be seen.
    Detonate();
    if (GameManager* match = GameManager::instance.get())
        match->BOOM = true;
    world().destroy(game_object(), remove_seconds);
}

void Bomba::Detonate() {
    world().system<engine::Sound>().play_at("bomb", transform().position());
    const glm::vec3 centre = transform().position();
    // At z = 0 exactly the bomb keeps the side it had.
    if (centre.z < 0.0f)
        playerSide = true;
    else if (centre.z > 0.0f)
        playerSide = false;

    // One push for the whole blast, pointing from the level's origin through the bomb.
    const glm::vec3 impulse = centre * power * blast_scale;
    // All layers are searched, so the tags below decide who is thrown; anything without a matching
    // tag is skipped.
    const std::vector<engine::Collider*> caught =
        world().system<engine::Physics>().overlap_sphere(centre, radius, engine::all_layers);
    for (engine::Collider* collider : caught) {
        engine::GameObject& object = collider->game_object();
        if (playerSide && object.compare_tag("Player"))
            throw_player(object, impulse);
        else if (!playerSide && object.compare_tag("Enemy"))
            throw_enemy(object, impulse);
        else if (object.compare_tag("Helper"))
            throw_helper(object, playerSide, impulse);
    }

    show(Mesh, false);
    show(explosionVFX, true);
    explode = false;
}

void Bomba::on_destroy() {
    // Keeps the list from holding a pointer to a destroyed bomb. If the list has already been
    // cleared, this does nothing.
    if (GameManager* match = GameManager::instance.get())
        std::erase(match->bombas, this);
}
