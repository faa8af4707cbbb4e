#pragma once
// The world: everything of one running game. It owns the objects of the loaded scene and those kept
// across loads, the clock, random numbers, the log, the timed routines and the systems (physics, input,
// the store...). Tests make as many worlds as they like.
//
// One frame, `tick`, in this order:
//   1. time        frame_count += 1; delta = min(real frame time, maximum_delta) * time_scale
//   2. start pass  start() of every component not started yet, by execution order then creation order;
//                  components created during the pass start in the same pass, after those pending
//   3. fixed steps while the accumulator holds a whole fixed_delta: fixed_update(), then each system's
//                  fixed_step (the physics step and its trigger calls)
//   4. input       each system's input_phase (the pointer state of this frame)
//   5. update
//   6. routines    timed routines whose wait has passed, in the order the waits were made
//   7. late update
//   8. end         destroyed objects are freed, due delayed destroys happen, a requested scene loads
//   9. render      the render hook, windowed runs only

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/ReferenceScreen.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/System.hpp"
#include "platform/core/Time.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World {
public:
    // Headless runs and tests step frames of exactly this many real seconds.
    static constexpr double headless_frame_seconds = 1.0 / 60.0;

    explicit World(std::uint64_t seed = 0);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- the frame ----
    void tick(double real_seconds = headless_frame_seconds);
    const Time& time() const { return m_time; }
    void set_time_scale(float scale) { m_time.time_scale = scale < 0.0f ? 0.0f : scale; }
    void set_target_frame_rate(int fps) { m_time.target_frame_rate = fps; }
    void set_fixed_delta(float seconds) { m_time.fixed_delta = seconds; }
    void set_maximum_delta(float seconds) { m_time.maximum_delta = seconds; }
    void set_render_hook(std::function<void(World&)> hook) { m_render_hook = std::move(hook); }

    Random& random() { return m_random; }
    Log& log() { return m_log; }
    RoutineScheduler& routines() { return m_routines; }

    // ---- objects ----
    // A new empty, active object. Components added to it outside an instantiation wake at once.
    GameObject& create_object(std::string name = "GameObject", GameObject* parent = nullptr);
    // Builds the whole tree, then wakes it: awake() and on_enable() of each component in tree order.
    GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    // Takes the object and its tree out of every search and callback now; frees it at the end of the frame.
    void destroy(GameObject& object);
    // Destroys after `seconds` of game time, at the end of the first frame that reaches it.
    void destroy(GameObject& object, double seconds);
    void destroy(Component& component);

    // Searches see active, live objects only, in creation order.
    template <class T> T* find_object_of_type() const;
    template <class T> std::vector<T*> find_objects_of_type() const;
    GameObject* find(std::string_view name) const;
    // The first active, live object with `tag`, in creation order. Objects are listed by tag as their
    // tags are set, so this walks only the objects of that tag ("Untagged" objects are never found).
    GameObject* find_with_tag(std::string_view tag) const;
    GameObject* find_path(std::string_view path) const;
    // Every live object, active or not, in creation order (for dumps and the data layer).
    std::vector<GameObject*> all_objects() const;
    std::vector<GameObject*> roots() const;

    // Runs `build` with waking held back until it returns, then wakes what it made in tree order.
    template <class Build> void build_then_wake(Build&& build) {
        const std::size_t first_new = begin_build();
        build();
        end_build(first_new);
    }

    // ---- recycled copies ----
    // From now on, copies of `prefab` instantiated as roots are kept, out of the world, when they are
    // destroyed, and the next instantiate of `prefab` takes one back instead of building anew: the copy
    // returns at the end of the creation order with new creation numbers, its root at the template's pose
    // or the one asked for, and wakes as a fresh copy does (awake, on_enable, start), so searches, frames
    // and dumps cannot tell it from one just built. Meant for short-lived copies made often (effects),
    // which then allocate nothing: what anything changes in a copy besides its root's pose (fields, names,
    // flags) stays into its next use, so recycle only copies nothing changes. A copy that gains or loses a
    // part (an object or component destroyed or added on its own, an object moved in or out of it) is
    // freed as usual. `ready` copies are built now, unwoken, so that even the first uses allocate nothing.
    void recycle_copies(std::shared_ptr<const Prefab> prefab, std::size_t ready);

    // ---- scenes ----
    // Parses a scene by name; returns null after reporting a fault to the log.
    using SceneSource = std::function<std::shared_ptr<const SceneData>(World&, const std::string& name)>;
    void set_scene_source(SceneSource source) { m_scene_source = std::move(source); }
    // Loads at the end of this frame.
    void request_scene_load(std::string name) { m_pending_scene = std::move(name); }
    // Loads now: on success every object not kept across loads is destroyed and the scene is built.
    // On failure the world stays as it was.
    bool load_scene(const std::string& name);
    const std::string& scene_name() const { return m_scene_name; }
    // Counts successful scene loads, so a system can notice a new scene without searching it.
    std::uint64_t scene_loads() const { return m_scene_loads; }

    // ---- systems ----
    template <class S> S& system();
    template <class S> S* find_system() const;
    template <class S, class... Args> S& add_system(Args&&... args);

    // The screen in pixels the main camera projects to (the window, or the headless --size).
    glm::ivec2 screen_size() const { return m_screen_size; }
    void set_screen_size(glm::ivec2 size) { m_screen_size = size; }
    // Whether cameras may take views fitted to the screen's shape (Camera::set_view). A window showing
    // the world says yes; a headless run looks through its scene's cameras as they stand, so its pointer
    // pixels meet the pitch where they always did.
    bool fitted_views() const { return m_fitted_views; }
    void set_fitted_views(bool fitted) { m_fitted_views = fitted; }

    void request_quit() { m_quit_requested = true; }
    bool quit_requested() const { return m_quit_requested; }

    // Counts changes of any pose, parent or layer; physics re-reads transforms when it moves. Returns the
    // new count, which the changed transform keeps as its own version.
    std::uint64_t note_pose_change() { return ++m_pose_epoch; }
    std::uint64_t pose_epoch() const { return m_pose_epoch; }

    // Trigger calls from physics: delivered to the enabled components of `object`.
    void send_trigger_enter(GameObject& object, Collider& other);
    void send_trigger_exit(GameObject& object, Collider& other);

private:
    friend class Component;
    friend class GameObject;

    // Lists lent out for the length of one call and taken back with their storage, so that building,
    // waking and destroying allocate nothing once the lists have grown. Loans nest (a wake that
    // instantiates); a deque keeps lent lists in place while more are added.
    template <class T> class ListStock {
    public:
        class Loan {
        public:
            explicit Loan(ListStock& stock) : m_stock(stock), m_list(stock.lend()) {}
            Loan(const Loan&) = delete;
            Loan& operator=(const Loan&) = delete;
            ~Loan() {
                m_list.clear();
                --m_stock.m_lent;
            }
            std::vector<T>& operator*() const { return m_list; }
            std::vector<T>* operator->() const { return &m_list; }

        private:
            ListStock& m_stock;
            std::vector<T>& m_list;
        };

    private:
        std::vector<T>& lend() {
            if (m_lent == m_lists.size())
                m_lists.emplace_back();
            return m_lists[m_lent++];
        }
        std::deque<std::vector<T>> m_lists;
        std::size_t m_lent = 0;
    };

    // The tag of a new object, which the tag lists leave out.
    static constexpr std::string_view untagged = "Untagged";

    // The copies of one template kept for reuse (recycle_copies).
    struct CopyPool {
        std::shared_ptr<const Prefab> prefab;
        std::size_t tree_size = 0;     // objects in one copy, learnt from the first one built
        glm::vec3 root_position{0.0f}; // the root's pose as the template builds it
        glm::quat root_rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<std::unique_ptr<GameObject>> parked; // whole copies, each in creation order
        std::string print; // debug builds: what every copy must keep (CopyPrint.hpp), from the first built
    };

    std::size_t begin_build();
    void end_build(std::size_t first_new);
    GameObject& build_copy(const Prefab& prefab, GameObject* parent);
    // The pool of `prefab`, counted from 1; 0 where its copies are not recycled.
    std::uint32_t copy_pool_of(const Prefab& prefab) const;
    void learn_copy(CopyPool& pool, GameObject& root, std::size_t first_object);
    GameObject* revive_copy(CopyPool& pool);
    // A copy that changed shape is not kept: its root forgets its pool.
    static void spoil_copy(GameObject& part);
    // Moves the destroyed copies kept for reuse from the object list into their pools.
    void park_copies();
    // Debug builds: stops the run, naming what changed, when the copy just parked differs from the first.
    static void check_parked_copy(const CopyPool& pool);
    // Drops the dead from the per-frame lists, the wake list and the tag lists.
    void sweep_dead_from_lists();
    void advance_time(double real_seconds);
    void run_start_pass();
    void run_fixed_steps();
    void run_input();
    // The components one per-frame hook is called on, by execution order then creation order. A component
    // joins every list when it is registered and leaves one for good once it turns out not to override
    // that hook, so a frame visits only the components that do something in each phase.
    struct PhaseList {
        std::uint8_t skip = 0; // the Component::skip_* bit of the hook
        std::vector<Component*> components;
        bool dirty = false; // components joined since the last sort
    };
    template <class Call> void run_phase(PhaseList& phase, Call call);
    void end_frame();

    void register_component(Component& component);
    void retag(GameObject& object, std::string_view old_tag);
    void refresh_component(Component& component);
    void wake_tree(GameObject& root);
    void free_destroyed();
    static void sort_phase(PhaseList& phase);
    void unload_scene();
    template <class Deliver> void deliver(GameObject& object, Deliver deliver);

    Time m_time;
    Random m_random;
    Log m_log;
    RoutineScheduler m_routines;

    std::vector<std::unique_ptr<GameObject>> m_objects; // creation order; destroyed ones until the flush
    struct Tagged {
        std::string tag;
        std::vector<GameObject*> objects; // creation order; destroyed ones until the flush
    };
    std::vector<Tagged> m_tagged; // a few tags, each with its objects
    PhaseList m_update_phase;
    PhaseList m_late_update_phase;
    PhaseList m_fixed_update_phase;
    std::vector<Component*> m_unstarted; // awake, not started
    std::vector<Component*> m_start_batch;
    bool m_start_pending = false;        // a component was enabled since the last start pass
    std::vector<Component*> m_held_wake; // created inside an instantiation, waiting to wake
    int m_build_depth = 0;
    bool m_has_destroyed = false;
    std::uint64_t m_next_creation = 1;
    std::uint64_t m_pose_epoch = 0;

    struct DelayedDestroy {
        Ref<GameObject> object;
        double due = 0.0;
    };
    std::vector<DelayedDestroy> m_delayed;

    SceneSource m_scene_source;
    std::optional<std::string> m_pending_scene;
    std::string m_scene_name;
    std::uint64_t m_scene_loads = 0;
    bool m_quit_requested = false;
    glm::ivec2 m_screen_size = reference_screen;
    bool m_fitted_views = false;

    // One key per system class (see system_key), in the order the systems were made.
    std::vector<const void*> m_system_keys;
    std::vector<std::unique_ptr<System>> m_systems;
    std::function<void(World&)> m_render_hook;

    ListStock<GameObject*> m_object_lists;
    ListStock<Component*> m_component_lists;
    std::vector<std::unique_ptr<GameObject>> m_parking; // destroyed copies on their way to their pools
    std::vector<CopyPool> m_copy_pools;
};

template <class T> T* World::find_object_of_type() const {
    for (const auto& object : m_objects)
        if (object->alive() && object->active_in_hierarchy())
            if (T* found = object->get_component<T>())
                return found;
    return nullptr;
}

template <class T> std::vector<T*> World::find_objects_of_type() const {
    std::vector<T*> found;
    for (const auto& object : m_objects)
        if (object->alive() && object->active_in_hierarchy())
            for (T* c : object->get_components<T>())
                found.push_back(c);
    return found;
}

namespace detail {
// A system class's key is the address of its own variable: finding a system compares pointers, where
// type_info may compare names character by character, and systems are looked up several times a frame.
template <class S> inline constexpr char system_key = 0;
} // namespace detail

template <class S> S* World::find_system() const {
    for (std::size_t i = 0; i < m_system_keys.size(); ++i)
        if (m_system_keys[i] == &detail::system_key<S>)
            return static_cast<S*>(m_systems[i].get());
    return nullptr;
}

template <class S> S& World::system() {
    if (S* found = find_system<S>())
        return *found;
    return add_system<S>();
}

template <class S, class... Args> S& World::add_system(Args&&... args) {
    static_assert(std::derived_from<S, System>);
    auto made = std::make_unique<S>(*this, std::forward<Args>(args)...);
    S& ref = *made;
    for (std::size_t i = 0; i < m_system_keys.size(); ++i)
        if (m_system_keys[i] == &detail::system_key<S>) {
            m_systems[i] = std::move(made);
            return ref;
        }
    m_system_keys.push_back(&detail::system_key<S>);
    m_systems.push_back(std::move(made));
    return ref;
}

} // namespace engine
