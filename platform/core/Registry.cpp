/*
 * Maps names from data to component factories and callable methods. A binding passes through
 * invoke, which looks up its call name and tries the methods found there in the order they were
 * added.
 */
#include "platform/core/Registry.hpp"

namespace engine {

void ComponentRegistry::add(std::string_view type_name, Factory factory) {
    // A second registration under the same name replaces the first, whereas methods of one name
    // accumulate.
    m_factories.insert_or_assign(std::string(type_name), std::move(factory));
}

// The pointer refers into the map and stays valid while other names are added.
const ComponentRegistry::Factory* ComponentRegistry::find(std::string_view type_name) const {
    const auto it = m_factories.find(type_name);
    return it == m_factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : m_factories)
        out.push_back(name);
    return out;
}

void MethodRegistry::add(std::string call, Method method) {
    m_methods[std::move(call)].push_back(std::move(method));
}

const std::vector<MethodRegistry::Method>* MethodRegistry::find(std::string_view call) const {
    const auto it = m_methods.find(call);
    return it == m_methods.end() ? nullptr : &it->second;
}

bool MethodRegistry::invoke(const Binding& binding) const {
    if (!binding.target || !binding.target->alive())
        return false;
    const auto* methods = find(binding.call);
    if (!methods)
        return false;
    for (const Method& method : *methods)
        if (method.invoke(*binding.target, binding.args))
            return true;
    return false;
}

// Built on first use, so it exists however early a caller registers.
ComponentRegistry& component_registry() {
    static ComponentRegistry registry;
    return registry;
}

MethodRegistry& method_registry() {
    static MethodRegistry registry;
    return registry;
}

} // namespace engine
