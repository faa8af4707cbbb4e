#include "platform/physics/detail/TriggerDispatcher.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"

#include <new>

namespace engine::detail {

namespace {

const ColliderEntry* entry_of(const btCollisionObject* object) {
    return static_cast<const ColliderEntry*>(object->getUserPointer());
}

bool is_trigger_pair(const btCollisionObject* a, const btCollisionObject* b) {
    const ColliderEntry* ea = entry_of(a);
    const ColliderEntry* eb = entry_of(b);
    return ea && eb && (ea->trigger || eb->trigger);
}

// A box met by a sphere or a capsule, as Bullet's convex test sees it: its core shrunk by the box's collision
// margin and the round shape grown by as much, which rounds the box's edges and corners by the margin
// (0.04, less on thin boxes). Bullet tests two boxes with their sharp faces, and spheres and capsules
// among themselves exactly. Triggers keep the shapes they always had, so that a ball grazing the corner
// of a goal scores exactly as it did.
void round_box_edges(ShapeGeometry& box, const btCollisionShape& shape, ShapeGeometry& round) {
    const auto& bullet_box = static_cast<const btBoxShape&>(shape);
    const btVector3 core = bullet_box.getHalfExtentsWithoutMargin();
    box.half_extents = glm::vec3(core.x(), core.y(), core.z());
    round.radius += bullet_box.getMargin();
}

} // namespace

// The algorithm of one trigger pair. Bullet's algorithms for the shapes a collider can have (box-box,
// sphere-sphere, and the convex one for every other pair) all make their manifold when the pair is first
// dispatched and release it when the pair ends: so does this one.
class TriggerAlgorithm final : public btCollisionAlgorithm {
public:
    TriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObject* a,
                     const btCollisionObject* b)
        : btCollisionAlgorithm(info), m_manifold(m_dispatcher->getNewManifold(a, b)) {}
    TriggerAlgorithm(const TriggerAlgorithm&) = delete;
    TriggerAlgorithm& operator=(const TriggerAlgorithm&) = delete;
    ~TriggerAlgorithm() override { m_dispatcher->releaseManifold(m_manifold); }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo&, btManifoldResult*) override {
        const ColliderEntry& ea = *entry_of(a->getCollisionObject());
        const ColliderEntry& eb = *entry_of(b->getCollisionObject());
        ShapeGeometry ga = ea.geometry;
        ShapeGeometry gb = eb.geometry;
        if (ga.kind == ShapeKind::Box && gb.kind != ShapeKind::Box)
            round_box_edges(ga, *a->getCollisionShape(), gb);
        else if (gb.kind == ShapeKind::Box && ga.kind != ShapeKind::Box)
            round_box_edges(gb, *b->getCollisionShape(), ga);
        const btTransform relative = a->getWorldTransform().inverseTimes(b->getWorldTransform());
        const btMatrix3x3& basis = relative.getBasis();
        glm::mat3 axes;
        for (int j = 0; j < 3; ++j) {
            const btVector3 column = basis.getColumn(j);
            axes[j] = glm::vec3(column.x(), column.y(), column.z());
        }
        const btVector3& origin = relative.getOrigin();
        if (shapes_overlap(ga, gb, axes, glm::vec3(origin.x(), origin.y(), origin.z())))
            static_cast<TriggerDispatcher*>(m_dispatcher)
                ->m_touching.push_back(
                    TriggerPair{ea.collider, eb.collider, ea.collider->m_serial, eb.collider->m_serial});
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f; // no time of impact: a trigger stops nothing
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(m_manifold); }

private:
    btPersistentManifold* m_manifold;
};

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(near_callback);
}

// Bullet's own near callback for solid pairs; for trigger pairs the same steps with our algorithm.
void TriggerDispatcher::near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!is_trigger_pair(a, b)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(a, b))
        return;
    if (!pair.m_algorithm) {
        btCollisionAlgorithmConstructionInfo construction(&dispatcher, -1);
        void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerAlgorithm));
        pair.m_algorithm = new (memory) TriggerAlgorithm(construction, a, b);
    }
    if (info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE)
        return; // a trigger has no time of impact
    const btCollisionObjectWrapper wrap_a(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrap_b(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    pair.m_algorithm->processCollision(&wrap_a, &wrap_b, info, nullptr);
}

} // namespace engine::detail
