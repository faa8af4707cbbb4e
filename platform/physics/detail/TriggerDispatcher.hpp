#pragma once
// Bullet's dispatcher with the narrow phase of trigger pairs replaced by our own exact overlap test.
//
// A trigger pair only needs to know whether its two shapes touch, and Bullet's contact generation costs far
// more than that answer (a box-box test every step for a trigger box standing in the floor). The pair still
// lives in Bullet's broadphase, and it still owns a persistent manifold, made and released exactly when
// Bullet's own algorithm for it would make and release one: the dispatcher's list of manifolds, whose order
// is the order the solver meets the solid contacts in, stays as it was, and so does the simulation. The
// manifold stays empty; the touching pairs of a step are listed while its narrow phase runs.

#include "platform/physics/detail/TriggerContacts.hpp"

#include <btBulletCollisionCommon.h>
#include <vector>

namespace engine::detail {

class TriggerDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    // The trigger pairs whose shapes touched in the narrow phase since the last `clear_touching`, in any
    // order.
    std::vector<TriggerPair>& touching() { return m_touching; }
    void clear_touching() { m_touching.clear(); }

private:
    friend class TriggerAlgorithm;

    static void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info);

    std::vector<TriggerPair> m_touching;
};

} // namespace engine::detail
