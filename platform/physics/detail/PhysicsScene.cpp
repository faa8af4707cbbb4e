/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies and answers ray and
 * sphere queries on it. The colliders and the body of one GameObject share an Actor; a change to
 * any of them tears down that actor's Bullet objects, and sync() builds them again before the next
 * step or query. A step runs sync(), push_motion(), Bullet, write_back() and the trigger update in
 * that order. Queries take only candidates from Bullet's broadphase and settle each with the exact
 * shape tests.
 */
#include "platform/physics/detail/PhysicsScene.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ConstantForce.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/detail/BulletHeap.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

btVector3 to_bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btTransform to_bt(const glm::vec3& position, const glm::quat& rotation) {
    // btQuaternion takes x, y, z, w, while the glm::quat made in rotation_of() takes w first;
    // mixing the two orders would still compile and give wrong rotations.
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), to_bt(position));
}

glm::quat rotation_of(const btTransform& pose) {
    const btQuaternion q = pose.getRotation();
    return {q.w(), q.x(), q.y(), q.z()};
}

// A pose moved by `offset` along its own axes: where a collider's centre sits.
btTransform shifted(const btTransform& pose, const glm::vec3& offset) {
    // The offset is turned by the pose but not scaled: build() has already multiplied it by the
    // object's scale.
    return btTransform(pose.getBasis(), pose(to_bt(offset)));
}

// Null for a rigid body without colliders, because build_rigid_body() stores its primary entry
// here and there is none. Callers have to test for it.
ColliderEntry* entry_of(const btCollisionObject* object) {
    return static_cast<ColliderEntry*>(object->getUserPointer());
}

std::unique_ptr<btCollisionShape> make_shape(const ShapeGeometry& geometry) {
    switch (geometry.kind) {
    case ShapeKind::Box:
        // Bullet shrinks the margin of thin boxes itself, so the outer faces stay where they are.
        return std::make_unique<btBoxShape>(to_bt(geometry.half_extents));
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(geometry.radius);
    case ShapeKind::Capsule: {
        // Bullet's capsule height is that of its cylinder, between the cap centres.
        const float cylinder = 2.0f * geometry.half_segment;
        if (geometry.axis == 0)
            return std::make_unique<btCapsuleShapeX>(geometry.radius, cylinder);
        if (geometry.axis == 2)
            return std::make_unique<btCapsuleShapeZ>(geometry.radius, cylinder);
        return std::make_unique<btCapsuleShape>(geometry.radius, cylinder);
    }
    }
    return nullptr;
}

// Bullet's damping d scales velocity by (1 - d)^dt per step; drag should scale it by 1 / (1 + drag dt).
float damping_after(float drag, float seconds) {
    // Negated comparisons send NaN this way too, so it ends as no damping.
    if (!(drag > 0.0f) || !(seconds > 0.0f))
        return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + drag dt) for d. A drag of 1 with a step of 0.02 gives d = 1 -
    // 1.02^-50, about 0.63, and (1 - 0.63)^0.02 is again 1 / 1.02.
    return 1.0f - std::pow(1.0f + drag * seconds, -1.0f / seconds);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Before main, so that every block Bullet ever holds comes from the same heap.
[[maybe_unused]] const bool bullet_heap_kept = install_bullet_heap();

// Asks the component, not the built object. The two agree after sync(), since set_kinematic() has
// the actor torn down through body_changed().
bool Actor::dynamic() const {
    return body && !body->is_kinematic();
}

// ---- pairs ----

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const ColliderEntry* ea = entry_of(static_cast<btCollisionObject*>(a->m_clientObject));
    const ColliderEntry* eb = entry_of(static_cast<btCollisionObject*>(b->m_clientObject));
    // A null entry means a body without colliders, which touches nothing. Colliders of one actor
    // ride together, so they must not push or trigger each other.
    if (!ea || !eb || ea->actor == eb->actor)
        return false;
    // The layers are the copies build() took, so a new layer counts here once sync() has rebuilt
    // the actor.
    if (!scene->m_settings.collisions.collides(ea->layer, eb->layer))
        return false;
    // Triggers report when either object has a rigid body; Bullet alone would never pair a kinematic
    // body with a static object, nor two kinematic bodies.
    if (ea->trigger || eb->trigger)
        return ea->has_body || eb->has_body;
    // Solid pairs matter only where something can be pushed.
    return ea->motion == Motion::Dynamic || eb->motion == Motion::Dynamic;
}

// ---- life ----

btDefaultCollisionConstructionInfo PhysicsScene::pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

PhysicsScene::PhysicsScene(World& world, const PhysicsSettings& settings)
    : m_world(world), m_settings(settings) {
    // The filter reaches the settings through this pointer, so it is set before Bullet can ask
    // about a pair.
    m_filter.scene = this;
    m_broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&m_filter);
    // Static objects sleep and are refreshed by hand when code moves them, so a step does not recompute
    // the bounds of every wall.
    m_dynamics.setForceUpdateAllAabbs(false);
    m_dynamics.setGravity(to_bt(settings.gravity));
}

// Bullet's world holds plain pointers to the objects inside the actors, so they are taken out of
// it while both still exist.
PhysicsScene::~PhysicsScene() {
    for (const auto& actor : m_actors)
        tear_down(*actor);
}

// Rebuilding every actor does two things: dynamic bodies take the new gravity, and pairs are
// formed afresh under the new collision matrix, because Bullet asks the filter when a pair forms
// and not while it lasts.
void PhysicsScene::settings_changed() {
    m_dynamics.setGravity(to_bt(m_settings.gravity));
    for (const auto& actor : m_actors)
        tear_down(*actor);
}

Actor& PhysicsScene::actor_of(GameObject& object) {
    if (Actor* found = find_actor(object))
        return *found;
    // Each actor has its own allocation, so the pointers to it in the map, the entries and
    // m_stale_bounds hold when m_actors grows.
    auto actor = std::make_unique<Actor>();
    actor->game_object = &object;
    actor->joined = m_next_actor++;
    Actor& made = *actor;
    m_actors.push_back(std::move(actor));
    m_actor_of.emplace(&object, &made);
    m_all_built = false;
    return made;
}

Actor* PhysicsScene::find_actor(const GameObject& object) const {
    const auto found = m_actor_of.find(&object);
    return found == m_actor_of.end() ? nullptr : found->second;
}

// An actor lives while it has a body or a collider. It must leave m_stale_bounds before it is
// freed, or refresh_bounds() would follow a dangling pointer. The caller's reference may be dead
// on return.
void PhysicsScene::release_if_empty(Actor& actor) {
    if (actor.body || !actor.colliders.empty())
        return;
    tear_down(actor);
    m_actor_of.erase(actor.game_object);
    std::erase(m_stale_bounds, &actor);
    std::erase_if(m_actors, [&](const std::unique_ptr<Actor>& a) { return a.get() == &actor; });
}

// ---- components joining and leaving ----

void PhysicsScene::add_collider(Collider& collider) {
    Actor& actor = actor_of(collider.game_object());
    // The newcomer may replace the collider that shapes the body, so the whole actor is built
    // again and not just the new entry.
    tear_down(actor);
    std::unique_ptr<ColliderEntry> entry;
    if (m_spare_entries.empty()) {
        entry = std::make_unique<ColliderEntry>();
    } else {
        entry = std::move(m_spare_entries.back());
        m_spare_entries.pop_back();
    }
    entry->collider = &collider;
    entry->actor = &actor;
    collider.m_entry = entry.get();
    collider.m_serial = m_next_serial++;
    // Entries are kept in creation order, not in order of enabling, so the "first" collider that
    // build() picks is the same after one is turned off and on. With creations 3 and 7 present, 5
    // goes between them.
    const auto place = std::upper_bound(actor.colliders.begin(), actor.colliders.end(), collider.creation(),
                                        [](std::uint64_t creation, const std::unique_ptr<ColliderEntry>& e) {
                                            return creation < e->collider->creation();
                                        });
    actor.colliders.insert(place, std::move(entry));
    // Room for every actor's bounds to go stale, for two trigger contacts an actor in one step and for
    // two colliders an actor leaving, made as colliders join, so that steps, queries and colliders turned
    // off and on allocate nothing for their lists.
    const std::size_t actors = m_actors.size();
    m_stale_bounds.reserve(actors);
    m_dispatcher.touching().reserve(2 * actors);
    m_triggers.make_room(2 * actors);
    m_spare_entries.reserve(2 * actors);
}

void PhysicsScene::remove_collider(Collider& collider) {
    ColliderEntry* entry = collider.m_entry;
    if (!entry)
        return;
    Actor& actor = *entry->actor;
    // The Bullet objects go first: they point to this entry and to the shape it owns, both of
    // which are destroyed below.
    tear_down(actor);
    collider.m_entry = nullptr;
    collider.m_serial = 0;
    // The entry is kept, emptied, for the next collider to join: a character's collider turned off and
    // on again allocates nothing.
    const auto place =
        std::find_if(actor.colliders.begin(), actor.colliders.end(),
                     [&](const std::unique_ptr<ColliderEntry>& e) { return e.get() == entry; });
    // Made anew in place, which frees the old shape and resets each field but keeps the memory, so
    // the next collider inherits nothing from this one.
    std::destroy_at(entry);
    std::construct_at(entry);
    m_spare_entries.push_back(std::move(*place));
    actor.colliders.erase(place);
    // This may destroy `actor`, so nothing after it uses that reference.
    release_if_empty(actor);
    // Last, with the scene consistent again: the exits' callbacks may change it.
    m_triggers.drop(collider, m_world);
}

void PhysicsScene::collider_changed(Collider& collider) {
    // A collider that has not joined has nothing built; its values are read when it is.
    if (collider.m_entry)
        tear_down(*collider.m_entry->actor);
}

void PhysicsScene::add_body(Rigidbody& body) {
    Actor& actor = actor_of(body.game_object());
    if (actor.body)
        return; // one rigid body per object: the first enabled one moves it
    tear_down(actor);
    actor.body = &body;
}

void PhysicsScene::remove_body(Rigidbody& body) {
    Actor* actor = find_actor(body.game_object());
    // A second body on the object was turned away by add_body(), so its leaving must not take down
    // the one in use.
    if (!actor || actor->body != &body)
        return;
    tear_down(*actor);
    actor->body = nullptr;
    release_if_empty(*actor);
}

void PhysicsScene::body_changed(Rigidbody& body) {
    Actor* actor = find_actor(body.game_object());
    if (actor && actor->body == &body)
        tear_down(*actor);
}

// The object need not have a body: push_motion() looks for one each step and passes over the force
// when there is none. The list does not own the forces, so each has to be removed before it dies.
void PhysicsScene::add_constant_force(ConstantForce& force) {
    m_constant_forces.push_back(&force);
}

void PhysicsScene::remove_constant_force(ConstantForce& force) {
    std::erase(m_constant_forces, &force);
}

// ---- Bullet objects ----

void PhysicsScene::tear_down(Actor& actor) {
    // Objects leave Bullet's world before they are destroyed, since it keeps pointers to them. No
    // motion is lost: velocities live in the Rigidbody and are copied into the next object. Shapes
    // stay in their entries for build() to use again.
    if (actor.rigid) {
        m_dynamics.removeRigidBody(&*actor.rigid);
        actor.rigid.reset();
    }
    for (const auto& entry : actor.colliders) {
        if (entry->own) {
            m_dynamics.removeCollisionObject(&*entry->own);
            entry->own.reset();
        }
        entry->object = nullptr;
    }
    // Both flags are needed: m_all_built makes the next sync() walk the actors, and `built` tells
    // it which of them to build.
    actor.built = false;
    m_all_built = false;
}

void PhysicsScene::read_transform(Actor& actor) const {
    const Transform& transform = actor.game_object->transform();
    actor.position = transform.position();
    actor.rotation = transform.rotation();
    actor.scale = transform.lossy_scale();
    actor.layer = actor.game_object->layer();
    // Stored along with the pose it belongs to, so sync() can tell later that nothing has moved
    // since.
    actor.synced_version = transform.pose_version_in_hierarchy();
}

void PhysicsScene::build(Actor& actor) {
    // Comes first, because the shapes, offsets and layers below are taken from the scale and layer
    // it reads.
    read_transform(actor);
    const Motion motion = !actor.body                  ? Motion::Static
                          : actor.body->is_kinematic() ? Motion::Kinematic
                                                       : Motion::Dynamic;
    // The body's shape: its first solid collider, else its first trigger.
    actor.primary = nullptr;
    if (actor.body) {
        for (const auto& entry : actor.colliders)
            if (!entry->collider->is_trigger()) {
                actor.primary = entry.get();
                break;
            }
        if (!actor.primary && !actor.colliders.empty())
            actor.primary = actor.colliders.front().get();
    }
    for (const auto& entry : actor.colliders) {
        const ShapeGeometry geometry = entry->collider->geometry(actor.scale);
        // The shape is kept while its geometry is equal, so a change of mass or a switch to
        // kinematic makes no new one.
        if (!entry->shape || geometry != entry->geometry)
            entry->shape = make_shape(geometry);
        entry->geometry = geometry;
        // A centre of (0, 0.5, 0) under scale (1, 2, 1) gives (0, 1, 0). A negative scale keeps
        // its sign here, so the offset is mirrored.
        entry->offset = entry->collider->center() * actor.scale;
        entry->trigger = entry->collider->is_trigger();
        entry->has_body = actor.body != nullptr;
        entry->layer = actor.layer;
        // Only the primary collider can be dynamic. The others on a body become kinematic objects
        // that move() and write_back() place to follow it.
        entry->motion = entry.get() == actor.primary ? motion
                        : actor.body                 ? Motion::Kinematic
                                                     : Motion::Static;
    }
    const btTransform pose = to_bt(actor.position, actor.rotation);
    if (actor.body)
        build_rigid_body(actor, motion, pose);
    // Without a body `primary` is null, so each collider gets an object of its own; move() relies
    // on that.
    for (const auto& entry : actor.colliders)
        if (entry.get() != actor.primary)
            build_own_object(*entry, pose);
    actor.built = true;
}

void PhysicsScene::build_rigid_body(Actor& actor, Motion motion, const btTransform& pose) {
    Rigidbody& body = *actor.body;
    ColliderEntry* primary = actor.primary;
    // The placeholder shape lets a body without colliders still be simulated. Its user pointer
    // stays null, which keeps it out of pairs and queries.
    btCollisionShape* shape = primary ? primary->shape.get() : &m_no_shape;
    const bool dynamic = motion == Motion::Dynamic;
    // Bullet takes a mass of 0 as immovable and flags the body static; the flags below turn that
    // into kinematic.
    const float mass = dynamic ? body.effective_mass() : 0.0f;
    // Stays zero without a collider, which Bullet treats as a body that torque cannot turn.
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (dynamic && primary)
        shape->calculateLocalInertia(mass, inertia);

    // No motion state is given, so Bullet starts from m_startWorldTransform and write_back() reads
    // the pose from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    // Bullet places a body by its centre of mass, here the centre of the primary collider.
    // write_back() takes the same offset off again.
    info.m_startWorldTransform = primary ? shifted(pose, primary->offset) : pose;
    actor.rigid.emplace(info);
    btRigidBody& rigid = *actor.rigid;

    int flags = rigid.getCollisionFlags();
    if (!dynamic)
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (primary && primary->trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Has to precede addRigidBody(), which puts a body still flagged static to sleep and leaves it
    // out of the moving ones.
    rigid.setCollisionFlags(flags);
    // Without this flag addRigidBody() would give a dynamic body the world's gravity, whatever its
    // own setting.
    if (!body.use_gravity())
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Sleeping bodies keep stale contacts and skip their bounds; the arena is small enough to keep all awake.
    rigid.setActivationState(DISABLE_DEACTIVATION);
    // Set before the body is added, because adding it can already form pairs and the filter finds
    // the entry through this pointer.
    rigid.setUserPointer(primary);
    m_dynamics.addRigidBody(&rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Bullet adds objects with their bare bounds; queries need the widened ones a step would give.
    m_dynamics.updateSingleAabb(&rigid);
    if (dynamic) {
        rigid.setGravity(body.use_gravity() ? to_bt(m_settings.gravity) : btVector3(0.0f, 0.0f, 0.0f));
        rigid.setLinearVelocity(to_bt(body.m_velocity));
        rigid.setAngularVelocity(to_bt(body.m_angular_velocity));
    }
    if (primary)
        primary->object = &rigid;
}

// Handles every collider except a body's primary, so the motion here is Static or Kinematic, never
// Dynamic.
void PhysicsScene::build_own_object(ColliderEntry& entry, const btTransform& pose) {
    entry.own.emplace();
    btCollisionObject& object = *entry.own;
    object.setCollisionShape(entry.shape.get());
    object.setWorldTransform(shifted(pose, entry.offset));
    int flags = entry.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                               : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setActivationState(entry.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    object.setUserPointer(&entry);
    m_dynamics.addCollisionObject(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    m_dynamics.updateSingleAabb(&object);
    entry.object = &object;
}

// Needs a built actor whose scale has not changed, because the offsets were multiplied by it in
// build(). sync() rebuilds the actor in the other case.
void PhysicsScene::move(Actor& actor) {
    const btTransform pose = to_bt(actor.position, actor.rotation);
    if (actor.rigid) {
        const btTransform placed = actor.primary ? shifted(pose, actor.primary->offset) : pose;
        if (actor.dynamic())
            actor.rigid->setCenterOfMassTransform(placed); // a teleport: keeps the velocity
        else
            actor.rigid->setWorldTransform(placed); // Bullet turns the move into the kinematic velocity
    }
    for (const auto& entry : actor.colliders)
        if (entry->own)
            entry->own->setWorldTransform(shifted(pose, entry->offset));
    // Static objects sleep, so only we refresh their bounds; the others' wait, since a step refreshes
    // them anyway and a query refreshes them first.
    if (actor.body) {
        mark_bounds_stale(actor);
    } else {
        // `own` is not tested: in a built actor without a body, each entry has one.
        for (const auto& entry : actor.colliders)
            m_dynamics.updateSingleAabb(&*entry->own);
    }
}

// The flag keeps an actor from entering the list twice, so the list never needs more than one
// place per actor.
void PhysicsScene::mark_bounds_stale(Actor& actor) {
    if (actor.bounds_stale)
        return;
    actor.bounds_stale = true;
    m_stale_bounds.push_back(&actor);
}

void PhysicsScene::refresh_bounds() {
    // In the order the actors joined, as a walk of them all would go: Bullet's broadphase reacts to the
    // order of its updates.
    std::sort(m_stale_bounds.begin(), m_stale_bounds.end(),
              [](const Actor* a, const Actor* b) { return a->joined < b->joined; });
    for (Actor* actor : m_stale_bounds) {
        actor->bounds_stale = false;
        if (actor->rigid)
            m_dynamics.updateSingleAabb(&*actor->rigid);
        for (const auto& entry : actor->colliders)
            if (entry->own)
                m_dynamics.updateSingleAabb(&*entry->own);
    }
    m_stale_bounds.clear();
}

// Moving an object also moves its descendants in the world, so write_back() asks whether any of
// them has an actor that must follow. A child that is not alive is passed over with everything
// beneath it.
bool PhysicsScene::has_actor_below(const GameObject& object) const {
    for (const GameObject* child : object.children())
        if (child->alive() && (find_actor(*child) || has_actor_below(*child)))
            return true;
    return false;
}

// ---- the step ----

void PhysicsScene::sync() {
    // An unchanged epoch means that no pose in the world has changed since the last sync; if every
    // actor is built as well, the walk is skipped.
    const bool moved = m_world.pose_epoch() != m_synced_epoch;
    if (m_all_built && !moved)
        return;
    for (const auto& actor_ptr : m_actors) {
        Actor& actor = *actor_ptr;
        if (!actor.built) {
            build(actor);
            continue;
        }
        if (!moved)
            continue;
        const Transform& transform = actor.game_object->transform();
        const std::uint64_t version = transform.pose_version_in_hierarchy();
        if (version == actor.synced_version)
            continue; // nothing up its tree has changed since it was last read
        // Stored even if the pose turns out equal, so the same version is not examined again.
        actor.synced_version = version;
        const glm::vec3 position = transform.position();
        const glm::quat rotation = transform.rotation();
        // Scale is worked into shapes and offsets and the layer is copied into entries, so a
        // change of either needs a rebuild. A change of position or rotation alone keeps the
        // Bullet objects and just places them anew.
        if (actor.game_object->layer() != actor.layer || transform.lossy_scale() != actor.scale) {
            tear_down(actor);
            build(actor);
        } else if (position != actor.position || rotation != actor.rotation) {
            actor.position = position;
            actor.rotation = rotation;
            move(actor);
        }
    }
    // Set after the walk, because a tear_down() inside it clears the flag.
    m_all_built = true;
    m_synced_epoch = m_world.pose_epoch();
}

void PhysicsScene::push_motion(float seconds) {
    for (const auto& actor_ptr : m_actors) {
        Actor& actor = *actor_ptr;
        if (!actor.rigid || !actor.dynamic())
            continue;
        Rigidbody& body = *actor.body;
        btRigidBody& rigid = *actor.rigid;
        // set_velocity() and add_impulse() change only the component, so its values are copied in
        // before every step.
        rigid.setLinearVelocity(to_bt(body.m_velocity));
        rigid.setAngularVelocity(to_bt(body.m_angular_velocity));
        // The three inputs of the damping are packed into one vector to be compared at once; the
        // two pow() calls run only when a drag or the step length has changed.
        const glm::vec3 damping_for(body.drag(), body.angular_drag(), seconds);
        if (damping_for != actor.damping_for) {
            actor.damping_for = damping_for;
            actor.linear_damping = damping_after(body.drag(), seconds);
            actor.angular_damping = damping_after(body.angular_drag(), seconds);
        }
        rigid.setDamping(actor.linear_damping, actor.angular_damping);
        if (body.m_force != glm::vec3(0.0f))
            rigid.applyCentralForce(to_bt(body.m_force));
        // A force lasts one step. Bullet drops its own sum when the step ends, and this keeps ours
        // from being added again.
        body.m_force = glm::vec3(0.0f);
    }
    // Constant forces are applied afresh each step and never pass through m_force.
    for (ConstantForce* force : m_constant_forces) {
        Actor* actor = find_actor(force->game_object());
        if (actor && actor->rigid && actor->dynamic())
            actor->rigid->applyCentralForce(to_bt(force->force));
    }
}

void PhysicsScene::write_back() {
    // If an object written back carries another actor, the old epoch is kept, so that the next
    // sync() walks the actors and moves that one too.
    bool moved_others = false;
    for (const auto& actor_ptr : m_actors) {
        Actor& actor = *actor_ptr;
        if (!actor.rigid || !actor.dynamic())
            continue;
        const btTransform& placed = actor.rigid->getWorldTransform();
        // Undoes shifted(): with an offset of (0, 1, 0) and no rotation, a body at height 3 puts
        // its object at height 2.
        const btVector3 origin = actor.primary
                                     ? placed.getOrigin() - placed.getBasis() * to_bt(actor.primary->offset)
                                     : placed.getOrigin();
        Transform& transform = actor.game_object->transform();
        transform.set_position_and_rotation(to_glm(origin), rotation_of(placed));
        // Remember what the transform holds (it rounds and normalises), so the next sync sees no move.
        actor.position = transform.position();
        actor.rotation = transform.rotation();
        actor.synced_version = transform.pose_version_in_hierarchy();
        const btTransform pose = to_bt(actor.position, actor.rotation);
        // The body's other colliders catch up only now; during the step they stood where it began.
        for (const auto& entry : actor.colliders)
            if (entry->own)
                entry->own->setWorldTransform(shifted(pose, entry->offset));
        mark_bounds_stale(actor);
        actor.body->m_velocity = to_glm(actor.rigid->getLinearVelocity());
        actor.body->m_angular_velocity = to_glm(actor.rigid->getAngularVelocity());
        // Once one such actor is found, the short circuit spares the remaining bodies the search.
        moved_others = moved_others || has_actor_below(*actor.game_object);
    }
    // The write-backs are the only moves since the sync; unless they carried other actors along, the
    // world is still in step with its transforms.
    if (!moved_others)
        m_synced_epoch = m_world.pose_epoch();
}

void PhysicsScene::step(float seconds) {
    // First, because push_motion() reaches only bodies that are built. The trigger update is last,
    // so it runs with the new poses and velocities already in the components.
    sync();
    push_motion(seconds);
    // The step refreshes the bounds of every body that is awake, which is every one but the static.
    for (Actor* actor : m_stale_bounds)
        actor->bounds_stale = false;
    m_stale_bounds.clear();
    // The list is filled during the step; uncleared, it would still hold the contacts of the one
    // before.
    m_dispatcher.clear_touching();
    // With 0 substeps Bullet takes a single step of length `seconds` and does not divide the time
    // by its own clock.
    m_dynamics.stepSimulation(seconds, 0);
    write_back();
    m_triggers.update(m_dispatcher.touching(), m_world);
}

// ---- queries ----

namespace {

struct RayCollector : btBroadphaseRayCallback {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
    float max_distance = 0.0f;
    LayerMask layer_mask;
    bool triggers = true;
    std::optional<RaycastHit> best;

    // Each path returns true, so neither a rejected candidate nor a hit ends the search:
    // candidates do not come sorted by distance, and a later one may be nearer.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ColliderEntry* entry = entry_of(object);
        if (!entry || !layer_mask.contains(entry->layer) || (entry->trigger && !triggers))
            return true;
        const btTransform& pose = object->getWorldTransform();
        const glm::vec3 local_origin = to_glm(pose.invXform(to_bt(origin)));
        // A vector times the basis is the product with its transpose, the inverse of a rotation.
        // The direction stays a unit vector, so local distances are world distances.
        const glm::vec3 local_direction = to_glm(to_bt(direction) * pose.getBasis());
        const float reach = best ? best->distance : max_distance;
        const auto hit = raycast_shape(entry->geometry, local_origin, local_direction, reach);
        if (!hit)
            return true;
        // A hit at exactly the best distance gets past `reach`, and the tie goes to the collider
        // created first, whatever order the broadphase visits them in.
        if (best && hit->distance == best->distance &&
            best->collider->creation() < entry->collider->creation())
            return true;
        RaycastHit found;
        found.distance = hit->distance;
        found.point = origin + direction * hit->distance;
        found.normal = to_glm(pose.getBasis() * to_bt(hit->normal));
        found.collider = entry->collider;
        found.object = &entry->collider->game_object();
        best = found;
        return true;
    }
};

struct SphereCollector : btBroadphaseAabbCallback {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    LayerMask layer_mask;
    bool triggers = true;
    std::vector<Collider*>* out = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ColliderEntry* entry = entry_of(object);
        if (!entry || !layer_mask.contains(entry->layer) || (entry->trigger && !triggers))
            return true;
        // Only position and rotation are undone. The geometry is already in world units, so the
        // radius is used as it is.
        const glm::vec3 local_centre = to_glm(object->getWorldTransform().invXform(to_bt(centre)));
        if (sphere_overlaps_shape(entry->geometry, local_centre, radius))
            out->push_back(entry->collider);
        return true;
    }
};

} // namespace

std::optional<RaycastHit> PhysicsScene::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float max_distance, LayerMask layer_mask, bool triggers) {
    // sync() may itself mark bounds as stale, so the refresh has to follow it.
    sync();
    if (!m_stale_bounds.empty())
        refresh_bounds();
    if (m_actors.empty())
        return std::nullopt;
    // Bullet's broadphase wants a finite segment: no longer than the way out of everything there is.
    btVector3 low;
    btVector3 high;
    m_broadphase.getBroadphaseAabb(low, high);
    // The larger distance on each axis leads to the farthest corner, and no collider lies beyond
    // it. With bounds from -10 to 10 on each axis and the origin at 0, the corner is about 17.3
    // away, so an infinite max_distance becomes about 18.3.
    const glm::vec3 far_corner = glm::max(glm::abs(to_glm(low) - origin), glm::abs(to_glm(high) - origin));
    const float length = std::min(max_distance, glm::length(far_corner) + 1.0f);

    RayCollector collector;
    collector.origin = origin;
    collector.direction = direction;
    collector.max_distance = length;
    collector.layer_mask = layer_mask;
    collector.triggers = triggers;
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + direction * length);
    const btVector3 along = to_bt(direction);
    for (int i = 0; i < 3; ++i) {
        // rayTest() reads these fields from the callback, so they are filled in here. A zero
        // component gets Bullet's large constant, which avoids a division by zero.
        collector.m_rayDirectionInverse[i] = along[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / along[i];
        collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0.0f;
    }
    // For a unit direction this equals `length`, the limit up to which boxes along the ray are
    // considered.
    collector.m_lambda_max = along.dot(to - from);
    m_broadphase.rayTest(from, to, collector);
    return collector.best;
}

void PhysicsScene::overlap_sphere(const glm::vec3& centre, float radius, LayerMask layer_mask, bool triggers,
                                  std::vector<Collider*>& out) {
    out.clear();
    // NaN fails the comparison and is turned away too, leaving `out` empty. A radius of 0 is
    // allowed and tests a single point.
    if (!finite(centre) || !(radius >= 0.0f) || !std::isfinite(radius))
        return;
    sync();
    if (!m_stale_bounds.empty())
        refresh_bounds();
    SphereCollector collector;
    collector.centre = centre;
    collector.radius = radius;
    collector.layer_mask = layer_mask;
    collector.triggers = triggers;
    collector.out = &out;
    const glm::vec3 reach(radius);
    // The box around the sphere lets through colliders near its corners; process() then drops
    // those the sphere itself does not reach.
    m_broadphase.aabbTest(to_bt(centre - reach), to_bt(centre + reach), collector);
    // The broadphase's order depends on its inner state, so sorting by creation gives callers a
    // repeatable list.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->creation() < b->creation(); });
}

} // namespace engine::detail
