/*
 * Keeps pools of whole object trees built from root prefabs, so that a destroyed copy can come
 * back without being built again. recycle_copies registers a prefab and fills its pool, build_copy
 * takes a copy from there or builds one, and park_copies moves destroyed copies back in. A pool's
 * parked list is flat: copies lie end to end, root first, and tree_size tells where one stops.
 * That layout holds only while the copies in a pool have the same number of objects, so
 * park_copies turns away trees whose count differs.
 */
#include "platform/core/CopyPrint.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The world's recycled copies (World::recycle_copies): building a copy from its pool, parking a destroyed
// one and reviving it.

namespace engine {

// A copy with a parent gets pool 0 and is built anew, since only root objects are pooled. The pool
// number is written last because revive_copy zeroes it on the parts it brings back.
GameObject& World::build_copy(const Prefab& prefab, GameObject* parent) {
    const std::uint32_t pool = parent ? 0 : copy_pool_of(prefab);
    GameObject* root = pool ? revive_copy(m_copy_pools[pool - 1]) : nullptr;
    if (!root) {
        const std::size_t first_object = m_objects.size();
        root = &prefab.build(*this, parent);
        if (pool)
            learn_copy(m_copy_pools[pool - 1], *root, first_object);
    }
    root->m_copy_pool = pool;
    return *root;
}

// Pool numbers are the index plus one, leaving 0 for "not recycled": the prefab in slot 0 gives 1,
// and callers subtract 1 again. Prefabs match by address, so an equal prefab loaded separately has
// no pool here.
std::uint32_t World::copy_pool_of(const Prefab& prefab) const {
    for (std::size_t i = 0; i < m_copy_pools.size(); ++i)
        if (m_copy_pools[i].prefab.get() == &prefab)
            return static_cast<std::uint32_t>(i + 1);
    return 0;
}

void World::learn_copy(CopyPool& pool, GameObject& root, std::size_t first_object) {
    // Only the first copy teaches the pool; a non-zero tree_size marks it as learnt.
    if (pool.tree_size > 0)
        return;
    // The build appended the copy's objects to the end of m_objects, so 40 objects before and 43
    // after make a tree of 3.
    pool.tree_size = m_objects.size() - first_object;
    pool.root_position = root.transform().position();
    pool.root_rotation = root.transform().rotation();
#ifndef NDEBUG
    std::vector<GameObject*> parts;
    for (std::size_t i = first_object; i < m_objects.size(); ++i)
        parts.push_back(m_objects[i].get());
    pool.print = copy_print(parts);
#endif
}

void World::check_parked_copy([[maybe_unused]] const CopyPool& pool) {
#ifndef NDEBUG
    std::vector<GameObject*> parts;
    // Looks at the last tree_size entries, so it must run straight after a copy is pushed and
    // before another one is.
    for (std::size_t i = pool.parked.size() - pool.tree_size; i < pool.parked.size(); ++i)
        parts.push_back(pool.parked[i].get());
    if (copy_print(parts) == pool.print)
        return;
    std::fprintf(stderr,
                 "World: a recycled copy of \"%s\" was changed in use (a field, name, flag or part's pose); "
                 "recycle only copies nothing changes\n",
                 parts.front()->name().c_str());
    std::abort();
#endif
}

void World::recycle_copies(std::shared_ptr<const Prefab> prefab, std::size_t ready) {
    if (!prefab)
        return;
    std::uint32_t pool = copy_pool_of(*prefab);
    if (!pool) {
        m_copy_pools.emplace_back().prefab = std::move(prefab);
        pool = static_cast<std::uint32_t>(m_copy_pools.size());
    }
    CopyPool& copies = m_copy_pools[pool - 1];
    // An unknown tree_size forces a first build. After that the loop counts objects, not copies: 4
    // ready copies of 3 objects stop it at 12 parked. A repeated call tops the pool up to `ready`
    // instead of adding that many.
    while (ready > 0 && (copies.tree_size == 0 || copies.parked.size() < ready * copies.tree_size)) {
        // Built, then taken straight back out of the world before anything wakes.
        const std::size_t first_object = begin_build();
        GameObject& root = copies.prefab->build(*this, nullptr);
        --m_build_depth;
        learn_copy(copies, root, first_object);
        for (std::size_t i = first_object; i < m_objects.size(); ++i) {
            m_objects[i]->liveness(); // made now for the handle a delayed destroy will take
            m_objects[i]->mark_dead();
            for (auto& c : m_objects[i]->m_components)
                c->mark_dead();
        }
        sweep_dead_from_lists();
        for (std::size_t i = first_object; i < m_objects.size(); ++i)
            copies.parked.push_back(std::move(m_objects[i]));
        // The moves left null pointers at the tail, which this cuts off.
        m_objects.resize(first_object);
    }
    // Room to park every ready copy in one frame.
    std::size_t ready_objects = 0;
    for (const CopyPool& each : m_copy_pools)
        ready_objects += each.parked.size();
    m_parking.reserve(ready_objects);
}

// Returns a parked copy to the world as a fresh one: new creation numbers in the order the copy was
// built, every part alive and unwoken, the root at the template's pose.
GameObject* World::revive_copy(CopyPool& pool) {
    if (pool.tree_size == 0 || pool.parked.size() < pool.tree_size)
        return nullptr;
    // Takes the copy parked last: with 12 objects parked and trees of 3, entries 9 to 11 leave and
    // the list shrinks to 9.
    const std::size_t first = pool.parked.size() - pool.tree_size;
    GameObject* root = pool.parked[first].get();
    for (std::size_t i = first; i < pool.parked.size(); ++i) {
        GameObject& object = *pool.parked[i];
        object.revive();
        object.m_creation = m_next_creation++;
        object.m_copy_pool = 0;
        object.m_parking = false;
        // Reads the parent's flag, so a parent has to come before its children in the parked
        // order.
        object.m_active_in_hierarchy =
            object.m_active_self && (!object.m_parent || object.m_parent->m_active_in_hierarchy);
        m_objects.push_back(std::move(pool.parked[i]));
        if (object.m_tag != untagged)
            retag(object, untagged);
        for (auto& c : object.m_components) {
            c->revive();
            c->m_awake = false;
            c->m_started = false;
            c->m_enable_sent = false;
            register_component(*c);
        }
    }
    pool.parked.resize(first);
    root->transform().set_position_and_rotation(pool.root_position, pool.root_rotation);
    return root;
}

// With the root's number at 0, park_copies passes the whole tree by when it is destroyed.
void World::spoil_copy(GameObject& part) {
    part.root().m_copy_pool = 0;
}

void World::park_copies() {
    for (const auto& object : m_objects)
        if (!object->alive() && object->m_copy_pool && !object->m_parent) {
            // The tree as destroyed: collect_tree skips what is dead.
            ListStock<GameObject*>::Loan tree(m_object_lists);
            tree->push_back(object.get());
            // The list grows while it is walked, hence the index and the size read again on each
            // turn.
            for (std::size_t i = 0; i < tree->size(); ++i)
                for (GameObject* child : (*tree)[i]->m_children)
                    tree->push_back(child);
            // A copy that gained or lost objects would break the pool's even spacing, so it stays
            // in m_objects unparked.
            if (tree->size() != m_copy_pools[object->m_copy_pool - 1].tree_size)
                continue;
            for (GameObject* part : *tree)
                part->m_parking = true;
        }
    // Out of the object list in creation order, then copy by copy into the pools, each root first.
    for (auto& object : m_objects)
        if (!object->alive() && object->m_parking)
            m_parking.push_back(std::move(object));
    std::erase_if(m_objects, [](const auto& object) { return !object; });
    for (auto& root : m_parking) {
        if (!root || root->m_parent)
            continue;
        // The inner loop moves `root` itself into the pool and leaves it null, so the plain
        // pointer is kept to match the remaining parts.
        GameObject* const copy_root = root.get();
        CopyPool& pool = m_copy_pools[copy_root->m_copy_pool - 1];
        for (auto& part : m_parking)
            if (part && &part->root() == copy_root)
                pool.parked.push_back(std::move(part));
        check_parked_copy(pool);
    }
    // clear() keeps the capacity that recycle_copies reserved.
    m_parking.clear();
}

} // namespace engine
