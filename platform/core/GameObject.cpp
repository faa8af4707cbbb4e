/*
 * Keeps an object's place in the tree, its tag, active flag and components in step with what the
 * world knows of it. Active state flows downward: set_active and set_parent both end in
 * refresh_active_in_hierarchy, which works out the object's state from its parent's, has the world
 * refresh its components and then goes on to the children.
 */
#include "platform/core/GameObject.hpp"

#include "platform/core/World.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t creation)
    : m_world(world), m_name(std::move(name)), m_creation(creation), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
    assert(layer >= 0 && layer < 32);
    m_layer = layer;
    m_transform.changed();
}

void GameObject::set_tag(std::string tag) {
    if (tag == m_tag)
        return;
    std::string old = std::move(m_tag);
    m_tag = std::move(tag);
    m_world.retag(*this, old);
}

GameObject& GameObject::root() {
    GameObject* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return *node;
}

bool GameObject::in_presentation() const {
    for (const GameObject* node = this; node; node = node->m_parent)
        if (node->m_presentation)
            return true;
    return false;
}

void GameObject::set_keep_across_loads(bool keep) {
    // The flag lands on the root of this moment; a later move under another parent does not carry
    // it to the new root.
    root().m_keep_across_loads = keep;
}

void GameObject::set_active(bool active) {
    if (m_active_self == active || destroyed())
        return;
    m_active_self = active;
    refresh_active_in_hierarchy();
}

void GameObject::refresh_active_in_hierarchy() {
    const bool now = m_active_self && (!m_parent || m_parent->m_active_in_hierarchy) && alive();
    // No change here means none below, so the walk stops: switching on a child of an inactive
    // parent sets its own flag and goes no further.
    if (now == m_active_in_hierarchy)
        return;
    m_active_in_hierarchy = now;
    // A parent's components are told before its children's, in both directions.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_world.refresh_component(*m_components[i]);
    // Indices with the size read each turn, here and above, stay valid should a callback add a
    // child or component.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->refresh_active_in_hierarchy();
}

void GameObject::set_parent(GameObject* parent, bool keep_world_pose) {
    if (parent == m_parent)
        return;
    for (GameObject* p = parent; p; p = p->m_parent)
        assert(p != this && "an object cannot become its own descendant");
    // Read while the old parent still counts; after the switch the same local pose could give
    // another place in the world.
    const glm::vec3 position = m_transform.position();
    const glm::quat rotation = m_transform.rotation();
    World::spoil_copy(*this);
    if (parent)
        World::spoil_copy(*parent);
    if (m_parent)
        std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    if (keep_world_pose)
        m_transform.set_position_and_rotation(position, rotation);
    m_transform.changed();
    refresh_active_in_hierarchy();
}

GameObject* GameObject::find_child(std::string_view path) const {
    const GameObject* node = this;
    // For "StartPanel/Button" the first turn finds StartPanel, the second Button among its
    // children. An empty path gives this object; of two living children with the same name only
    // the first is searched.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : node->m_children)
            if (child->alive() && child->m_name == part) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        node = next;
        // The last part has no slash; npos + 1 would wrap to 0 and search for the same part again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::path() const {
    std::string out = m_name;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        out = p->m_name + "/" + out;
    return out;
}

Component& GameObject::attach(std::unique_ptr<Component> component, std::string_view type_name,
                              int execution_order) {
    assert(!destroyed() && "components cannot be added to a destroyed object");
    Component& c = *component;
    c.m_object = this;
    c.m_type_name = type_name;
    c.m_execution_order = execution_order;
    m_components.push_back(std::move(component));
    World::spoil_copy(*this);
    // Comes after the fields above are filled in, so the world meets a component that knows its
    // object, type name and order.
    m_world.register_component(c);
    return c;
}

void GameObject::collect_tree(std::vector<GameObject*>& out, bool include_inactive) {
    // An object left out takes its whole subtree with it; otherwise a parent precedes its children
    // in the list.
    if (!alive() || (!include_inactive && !m_active_in_hierarchy))
        return;
    out.push_back(this);
    for (GameObject* child : m_children)
        child->collect_tree(out, include_inactive);
}

} // namespace engine
