#pragma once
// Game objects: a name, a tag, a layer, an active flag, a place in the tree, a transform and components.
// Objects are owned by their world; `World::destroy` takes one out of every search and callback at once
// and frees it at the end of the frame.

#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class GameObject : public Referable {
public:
    GameObject(World& world, std::string name, std::uint64_t creation);
    ~GameObject() override;

    World& world() const { return m_world; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void set_layer(int layer);

    bool active_self() const { return m_active_self; }
    // Active itself and every parent active, and not destroyed.
    bool active_in_hierarchy() const { return m_active_in_hierarchy; }
    void set_active(bool active);

    // Part of the presentation only (a guide line, a marker, a card): it holds no game state, and state
    // dumps leave it and everything below it out, so adding one changes no dump.
    bool presentation() const { return m_presentation; }
    void set_presentation(bool presentation) { m_presentation = presentation; }
    // This object or one above it is part of the presentation only.
    bool in_presentation() const;

    bool destroyed() const { return !alive(); }
    bool keep_across_loads() const { return m_keep_across_loads; }
    // Keeps this object's root, with its whole tree, across scene loads.
    void set_keep_across_loads(bool keep);

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    GameObject& root();
    // Reparents, keeping the world pose when `keep_world_pose` is set.
    void set_parent(GameObject* parent, bool keep_world_pose = true);
    // A child by relative path ("StartPanel/Button"), active or not; null when there is none.
    GameObject* find_child(std::string_view path) const;
    // The path from the root ("UI/StartPanel/Button").
    std::string path() const;
    std::uint64_t creation() const { return m_creation; }

    template <class T, class... Args> T& add_component(Args&&... args);
    // Adds a component made beforehand: one that joins an object in the middle of play, made when the
    // object was built, joins without taking anything from the heap. It starts as add_component's would.
    template <class T> T& adopt_component(std::unique_ptr<T> component);
    template <class T> T* get_component() const;
    template <class T> std::vector<T*> get_components() const;
    template <class T> T* get_component_in_children(bool include_inactive = false) const;
    template <class T> std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class World;

    Component& attach(std::unique_ptr<Component> component, std::string_view type_name, int execution_order);
    void refresh_active_in_hierarchy();
    void collect_tree(std::vector<GameObject*>& out, bool include_inactive);

    World& m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_active_self = true;
    bool m_active_in_hierarchy = true;
    bool m_keep_across_loads = false;
    bool m_presentation = false;
    std::uint64_t m_creation = 0;
    std::uint32_t m_copy_pool = 0; // the world's pool of recycled copies this root belongs to, from 1
    bool m_parking = false;        // destroyed, on its way into that pool
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args> T& GameObject::add_component(Args&&... args) {
    static_assert(std::derived_from<T, Component>, "components derive from engine::Component");
    static_assert(
        requires { T::type_name; }, "a component class names itself: static constexpr type_name");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), T::type_name, execution_order_of<T>());
    return ref;
}

template <class T> T& GameObject::adopt_component(std::unique_ptr<T> component) {
    static_assert(std::derived_from<T, Component>, "components derive from engine::Component");
    T& ref = *component;
    attach(std::move(component), T::type_name, execution_order_of<T>());
    return ref;
}

template <class T> T* GameObject::get_component() const {
    for (const auto& c : m_components)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::get_components() const {
    std::vector<T*> found;
    for (const auto& c : m_components)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
    return found;
}

template <class T> T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !m_active_in_hierarchy)
        return nullptr;
    if (T* here = get_component<T>())
        return here;
    for (const GameObject* child : m_children)
        if (child->alive())
            if (T* found = child->get_component_in_children<T>(include_inactive))
                return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> found;
    if (!include_inactive && !m_active_in_hierarchy)
        return found;
    for (T* here : get_components<T>())
        found.push_back(here);
    for (const GameObject* child : m_children)
        if (child->alive())
            for (T* below : child->get_components_in_children<T>(include_inactive))
                found.push_back(below);
    return found;
}

template <class T> T* Component::get_component() const {
    return m_object->get_component<T>();
}

namespace reflect_detail {

template <class C> class ComponentOf final : public ComponentRefAccess {
public:
    explicit ComponentOf(C*& field) : m_field(field) {}
    std::string_view type_name() const override { return C::type_name; }
    Component* get() const override { return m_field; }
    bool set_from(GameObject* object) override {
        if (!object) {
            m_field = nullptr;
            return true;
        }
        C* found = object->get_component<C>();
        if (!found)
            return false;
        m_field = found;
        return true;
    }

private:
    C*& m_field;
};

} // namespace reflect_detail

template <std::derived_from<Component> C> void Reflector::field(std::string_view name, C*& v, Access a) {
    reflect_detail::ComponentOf<C> access(v);
    visit_component(name, access, a);
}

} // namespace engine
