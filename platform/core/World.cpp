/*
 * Drives one world through its frames and carries its objects from creation to release. A
 * component passes through refresh_component, which sends awake() and on_enable(), then the start
 * pass, and only then do the phase lists call its hooks. Destruction has two stages: destroy()
 * marks things dead and sends on_disable(), while the memory stays until free_destroyed() sends
 * on_destroy() and sweeps the lists of raw pointers. Since hooks may create, disable or destroy
 * objects, flags are set before a hook is called and checked again after it.
 */
#include "platform/core/World.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Slack for comparisons of accumulated float time against whole steps and delays.
constexpr double time_slack = 1e-6;

// Creation numbers come from one rising counter, so two components do not tie and the unstable
// std::sort still gives a repeatable order.
bool runs_before(const Component* a, const Component* b) {
    if (a->execution_order() != b->execution_order())
        return a->execution_order() < b->execution_order();
    return a->creation() < b->creation();
}

} // namespace

World::World(std::uint64_t seed) : m_random(seed) {
    m_update_phase.skip = Component::skip_update;
    m_late_update_phase.skip = Component::skip_late_update;
    m_fixed_update_phase.skip = Component::skip_fixed_update;
    // Effects are destroyed a moment after they are made: room for many at once from the start.
    m_delayed.reserve(64);
}

World::~World() {
    // Objects are destroyed the ordinary way (on_disable, on_destroy, their routines dropped) while the
    // systems they talk to still exist.
    for (GameObject* root : roots())
        destroy(*root);
    free_destroyed();
    // Parked copies are no longer in m_objects, and the flush above may have parked more, so the
    // pools are emptied last, while the world's other members still exist.
    m_copy_pools.clear();
}

// ---- the frame ----

void World::tick(double real_seconds) {
    advance_time(real_seconds);
    run_start_pass();
    run_fixed_steps();
    run_input();
    run_phase(m_update_phase, [](Component& c) { c.update(); });
    m_routines.resume_due(m_time);
    run_phase(m_late_update_phase, [](Component& c) { c.late_update(); });
    end_frame();
    if (m_render_hook)
        m_render_hook(*this);
}

// With maximum_delta 1/3 and time_scale 0.5, a stall of 0.5 s gives unscaled_delta 0.333 and delta
// 0.167. The cap also bounds the fixed steps that follow: at scale 1 and a step of 0.02, one frame
// adds at most about 17 of them.
void World::advance_time(double real_seconds) {
    m_time.frame_count += 1;
    m_time.unscaled_delta = std::min(static_cast<float>(real_seconds), m_time.maximum_delta);
    m_time.delta = m_time.unscaled_delta * m_time.time_scale;
    m_time.time += m_time.delta;
}

void World::run_start_pass() {
    // Only an enabling makes a component ready to start; most frames have none.
    if (!m_start_pending)
        return;
    m_start_pending = false;
    // Each round starts what was pending; what a start() creates waits for the next round.
    for (;;) {
        m_start_batch.clear();
        for (Component* c : m_unstarted)
            if (!c->m_started && c->m_enable_sent && c->alive())
                m_start_batch.push_back(c);
        if (m_start_batch.empty())
            return;
        // The batch leaves the list before any start() runs, because start() can append to
        // m_unstarted by waking new components. Those still disabled stay listed for a later pass.
        std::erase_if(m_unstarted, [](const Component* c) { return c->m_started || c->m_enable_sent; });
        std::sort(m_start_batch.begin(), m_start_batch.end(), runs_before);
        for (Component* c : m_start_batch) {
            // Checked again because an earlier start() in this batch may have disabled or
            // destroyed this component.
            if (c->m_started || !c->m_enable_sent || !c->alive()) {
                if (!c->m_started && c->alive())
                    m_unstarted.push_back(c); // disabled by an earlier start(): starts when enabled
                continue;
            }
            // Set before the call, so a component that is switched off and on inside its own
            // start() does not count as unstarted again.
            c->m_started = true;
            c->start();
        }
    }
}

// Whole steps are taken from the accumulator and the remainder carries over. At 1/60 s a frame
// with a step of 0.02, the first frame runs none and the next five run one each. The sixth lands
// on 0.02 only up to rounding, which is why time_slack is added. Meanwhile delta reads as
// fixed_delta, and the frame's own value is put back afterwards.
void World::run_fixed_steps() {
    m_time.fixed_accumulator += m_time.delta;
    const float frame_delta = m_time.delta;
    m_time.delta = m_time.fixed_delta;
    m_time.in_fixed_step = true;
    while (m_time.fixed_accumulator + time_slack >= m_time.fixed_delta) {
        m_time.fixed_accumulator -= m_time.fixed_delta;
        run_phase(m_fixed_update_phase, [](Component& c) { c.fixed_update(); });
        // Indexed, not iterated: a hook may ask for a system that does not exist yet, and adding
        // it can reallocate m_systems.
        for (std::size_t i = 0; i < m_systems.size(); ++i)
            m_systems[i]->fixed_step(m_time.fixed_delta);
    }
    m_time.in_fixed_step = false;
    m_time.delta = frame_delta;
}

void World::run_input() {
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->input_phase();
}

template <class Call> void World::run_phase(PhaseList& phase, Call call) {
    if (phase.dirty)
        sort_phase(phase);
    // Components added during the phase land past `count`; they have not started anyway.
    const std::size_t count = phase.components.size();
    bool dropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = phase.components[i];
        if (!c->m_started || !c->m_enable_sent || !c->alive())
            continue;
        call(*c);
        // The skip bit is read after the call, and the removal waits until the loop is over, since
        // erasing here would shift the components still to be visited.
        dropped = dropped || (c->m_skips & phase.skip);
    }
    if (dropped)
        std::erase_if(phase.components, [&](const Component* c) { return c->m_skips & phase.skip; });
}

void World::sort_phase(PhaseList& phase) {
    std::erase_if(phase.components, [](const Component* c) { return !c->alive(); });
    std::sort(phase.components.begin(), phase.components.end(), runs_before);
    phase.dirty = false;
}

// Delayed destroys come before the flush, so what falls due is freed in this same frame. Systems
// are called last and see the newly loaded scene.
void World::end_frame() {
    if (!m_delayed.empty()) {
        for (DelayedDestroy& d : m_delayed)
            if (GameObject* object = d.object.get(); object && m_time.time + time_slack >= d.due) {
                destroy(*object);
                d.object = nullptr;
            }
        std::erase_if(m_delayed, [](const DelayedDestroy& d) { return !d.object; });
    }
    if (m_has_destroyed)
        free_destroyed();
    if (m_pending_scene) {
        const std::string name = std::move(*m_pending_scene);
        // Cleared before loading, so a request made while the new scene wakes survives and is
        // served at the end of the next frame.
        m_pending_scene.reset();
        load_scene(name);
    }
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->end_frame();
}

// ---- objects ----

GameObject& World::create_object(std::string name, GameObject* parent) {
    // Appending with a rising number keeps m_objects in creation order, which the searches and
    // end_build() rely on.
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name), m_next_creation++));
    GameObject& object = *m_objects.back();
    if (parent)
        object.set_parent(parent, false);
    return object;
}

std::size_t World::begin_build() {
    ++m_build_depth;
    return m_objects.size();
}

// Only the outermost build wakes anything; objects of a nested build lie past the outer first_new
// and wake with it. As first_new is a plain index, nothing may be erased from m_objects between
// begin_build() and here.
void World::end_build(std::size_t first_new) {
    --m_build_depth;
    if (m_build_depth > 0)
        return;
    // Wake tree by tree, each in tree order; the roots of the new trees in creation order.
    ListStock<GameObject*>::Loan new_roots(m_object_lists);
    for (std::size_t i = first_new; i < m_objects.size(); ++i) {
        GameObject* object = m_objects[i].get();
        // If the first new object has number 50, a child of object 51 is reached through its
        // parent's tree, while a child of object 30 is a root of its own here, because its parent
        // was there before the build.
        const bool parent_is_new =
            object->parent() && object->parent()->creation() >= m_objects[first_new]->creation();
        if (!parent_is_new)
            new_roots->push_back(object);
    }
    for (GameObject* root : *new_roots)
        if (root->alive())
            wake_tree(*root);
    // Components added during the build to objects that existed before it.
    ListStock<Component*>::Loan held(m_component_lists);
    // Swapped out first, because an awake() below may instantiate and so change m_held_wake during
    // the loop.
    held->swap(m_held_wake);
    for (Component* c : *held)
        if (!c->m_awake && c->alive())
            refresh_component(*c);
}

void World::wake_tree(GameObject& root) {
    ListStock<GameObject*>::Loan tree(m_object_lists);
    root.collect_tree(*tree, true);
    for (GameObject* object : *tree)
        for (std::size_t i = 0; i < object->m_components.size(); ++i) {
            Component& c = *object->m_components[i];
            // Taken off the held list so that end_build() is left with just the components added
            // to older objects.
            std::erase(m_held_wake, &c);
            refresh_component(c);
        }
}

GameObject& World::instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject* root = nullptr;
    build_then_wake([&] { root = &build_copy(prefab, parent); });
    return *root;
}

GameObject& World::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
    GameObject* root = nullptr;
    build_then_wake([&] {
        root = &build_copy(prefab, parent);
        // Set inside the build, so awake() already sees the final pose.
        root->transform().set_position_and_rotation(position, rotation);
    });
    return *root;
}

void World::register_component(Component& component) {
    component.m_creation = m_next_creation++;
    for (PhaseList* phase : {&m_update_phase, &m_late_update_phase, &m_fixed_update_phase}) {
        phase->components.push_back(&component);
        phase->dirty = true;
    }
    if (m_build_depth > 0)
        m_held_wake.push_back(&component);
    else
        refresh_component(component);
}

// Compares what the component should be with what it was last told, so repeated calls send nothing
// twice. A disabled component on an active object gets awake() but no on_enable(), and waits in
// m_unstarted. During a build, components not yet awake are left for end_build().
void World::refresh_component(Component& c) {
    if (!c.alive() || (m_build_depth > 0 && !c.m_awake))
        return;
    const bool active = c.m_object->active_in_hierarchy();
    if (active && !c.m_awake) {
        c.m_awake = true;
        m_unstarted.push_back(&c);
        c.awake();
        if (!c.alive())
            return;
    }
    // m_enabled is read after awake(), so a component that clears it there gets no on_enable().
    const bool want_enabled = active && c.m_enabled && c.m_awake;
    if (want_enabled && !c.m_enable_sent) {
        c.m_enable_sent = true;
        m_start_pending = m_start_pending || !c.m_started;
        c.on_enable();
    } else if (!want_enabled && c.m_enable_sent) {
        c.m_enable_sent = false;
        c.on_disable();
    }
}

void World::destroy(GameObject& object) {
    if (object.destroyed())
        return;
    // Destroying a child alone changes the shape of the copy it belongs to, which then must not be
    // reused. A root goes with its whole tree and stays reusable.
    if (object.m_parent)
        spoil_copy(object);
    ListStock<GameObject*>::Loan tree(m_object_lists);
    object.collect_tree(*tree, true);
    // Everything leaves the searches first, so on_disable sees the world without the tree.
    for (GameObject* o : *tree) {
        o->mark_dead();
        for (auto& c : o->m_components)
            c->mark_dead();
    }
    for (GameObject* o : *tree)
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.m_enable_sent) {
                c.m_enable_sent = false;
                c.on_disable();
            }
        }
    m_has_destroyed = true;
}

// The delay runs on scaled time, so it stands still while time_scale is 0. Called at time 2.0 with
// 0.5, the object goes at the end of the first frame whose time reaches 2.5.
void World::destroy(GameObject& object, double seconds) {
    if (seconds <= 0.0) {
        destroy(object);
        return;
    }
    m_delayed.push_back(DelayedDestroy{Ref<GameObject>(object), m_time.time + seconds});
}

void World::destroy(Component& component) {
    if (!component.alive())
        return;
    spoil_copy(component.game_object());
    component.mark_dead();
    if (component.m_enable_sent) {
        component.m_enable_sent = false;
        component.on_disable();
    }
    m_has_destroyed = true;
}

// Must run before the objects are released: the lists hold raw pointers, and the tests read
// alive() through them.
void World::sweep_dead_from_lists() {
    for (PhaseList* phase : {&m_update_phase, &m_late_update_phase, &m_fixed_update_phase})
        std::erase_if(phase->components, [](const Component* c) { return !c->alive(); });
    std::erase_if(m_unstarted, [](const Component* c) { return !c->alive(); });
    std::erase_if(m_held_wake, [](const Component* c) { return !c->alive(); });
    for (Tagged& tagged : m_tagged)
        std::erase_if(tagged.objects, [](const GameObject* o) { return !o->alive(); });
}

// The order matters: on_destroy() runs while the dying components are still in memory, then their
// routines are dropped, the lists swept, live parents pruned, copies parked, and the rest freed.
void World::free_destroyed() {
    m_has_destroyed = false;
    ListStock<Component*>::Loan dying(m_component_lists);
    for (const auto& object : m_objects)
        for (const auto& c : object->m_components)
            if (!c->alive())
                dying->push_back(c.get());
    for (Component* c : *dying) {
        c->on_destroy();
        m_routines.drop_owner(*c);
    }
    sweep_dead_from_lists();
    for (const auto& object : m_objects) {
        // Dead objects keep their own lists untouched, since a destroyed copy is parked whole.
        if (object->alive()) {
            std::erase_if(object->m_components, [](const auto& c) { return !c->alive(); });
            std::erase_if(object->m_children, [](const GameObject* child) { return !child->alive(); });
        }
    }
    // Has to precede the erase below, which frees every dead object still in m_objects.
    if (!m_copy_pools.empty())
        park_copies();
    std::erase_if(m_objects, [](const auto& object) { return !object->alive(); });
}

GameObject* World::find(std::string_view name) const {
    for (const auto& object : m_objects)
        if (object->alive() && object->active_in_hierarchy() && object->name() == name)
            return object.get();
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (const Tagged& tagged : m_tagged) {
        if (tagged.tag != tag)
            continue;
        for (GameObject* object : tagged.objects)
            if (object->alive() && object->active_in_hierarchy())
                return object;
        return nullptr;
    }
    return nullptr;
}

void World::retag(GameObject& object, std::string_view old_tag) {
    for (Tagged& tagged : m_tagged)
        if (tagged.tag == old_tag)
            std::erase(tagged.objects, &object);
    if (object.tag() == untagged)
        return;
    auto list = std::find_if(m_tagged.begin(), m_tagged.end(),
                             [&](const Tagged& tagged) { return tagged.tag == object.tag(); });
    if (list == m_tagged.end())
        list = m_tagged.insert(m_tagged.end(), Tagged{object.tag(), {}});
    const auto by_creation = [](const GameObject* a, const GameObject* b) {
        return a->creation() < b->creation();
    };
    // Inserted by creation number, not appended: tagging object 7 when the list holds 5 and 9 puts
    // it between them, so find_with_tag() still returns the oldest.
    list->objects.insert(std::upper_bound(list->objects.begin(), list->objects.end(), &object, by_creation),
                         &object);
}

// "A/B/C" looks for a root named A and asks it for the child path "B/C"; "A" alone returns the
// root itself. An inactive match does not end the search, as another root may have the same name.
GameObject* World::find_path(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& object : m_objects) {
        if (object->parent() || !object->alive() || object->name() != first)
            continue;
        GameObject* found = rest.empty() ? object.get() : object->find_child(rest);
        if (found && found->active_in_hierarchy())
            return found;
    }
    return nullptr;
}

std::vector<GameObject*> World::all_objects() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    for (const auto& object : m_objects)
        if (object->alive())
            out.push_back(object.get());
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& object : m_objects)
        if (object->alive() && !object->parent())
            out.push_back(object.get());
    return out;
}

// ---- scenes ----

bool World::load_scene(const std::string& name) {
    if (!m_scene_source) {
        m_log.line("no scene source: cannot load scene " + name);
        return false;
    }
    // Fetched before anything is unloaded, so a failure leaves the current scene standing.
    const std::shared_ptr<const SceneData> scene = m_scene_source(*this, name);
    if (!scene)
        return false;
    unload_scene();
    // Name and count change before the build, so awake() in the new scene already reads the new
    // values.
    m_scene_name = name;
    ++m_scene_loads;
    build_then_wake([&] { scene->build(*this); });
    return true;
}

// Only roots are asked whether they stay; a child shares the fate of its root. The flush runs at
// once, so the old objects are gone before the new scene is built.
void World::unload_scene() {
    for (GameObject* root : roots())
        if (!root->keep_across_loads())
            destroy(*root);
    free_destroyed();
}

// ---- physics ----

template <class Deliver> void World::deliver(GameObject& object, Deliver call) {
    if (!object.alive())
        return;
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        // Tested for each component in turn, because the previous handler may have disabled this
        // one or destroyed the whole object.
        if (c.m_enable_sent && c.alive())
            call(c);
    }
}

void World::send_trigger_enter(GameObject& object, Collider& other) {
    deliver(object, [&](Component& c) { c.on_trigger_enter(other); });
}

void World::send_trigger_exit(GameObject& object, Collider& other) {
    deliver(object, [&](Component& c) { c.on_trigger_exit(other); });
}

} // namespace engine
