#pragma once
// Registries that data files name things through: component classes by type name, and the methods a
// button click may call ("onClick": [{"target": "GameManager", "call": "PauseGame", "args": [true]}]).
// Each layer registers its own classes once at start-up (`register_physics_components`, ...); the
// registries are plain objects so tests can build their own.

#include "platform/core/GameObject.hpp"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<Component&(GameObject&)>;

    template <class T> void add() {
        add(T::type_name, [](GameObject& object) -> Component& { return object.add_component<T>(); });
    }
    void add(std::string_view type_name, Factory factory);

    // Null when no class of that name is registered.
    const Factory* find(std::string_view type_name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

// A bound method: runs a call on a target object with arguments from data. Returns false when the target
// has nothing the call applies to (no component of the right class).
class MethodRegistry {
public:
    using Invoker = std::function<bool(GameObject& target, std::span<const BindingArg> args)>;
    struct Method {
        std::vector<BindingArg> parameters; // the default of each parameter; its type checks the args
        Invoker invoke;
        // Whether `invoke` has something to call on a target; empty means any target. Lets data files
        // be checked without running anything.
        std::function<bool(const GameObject& target)> applies;
    };

    // Registers `call` as a method of component class T taking arguments of the types of `parameters`.
    template <class T>
    void add(std::string call, std::vector<BindingArg> parameters,
             std::function<void(T&, std::span<const BindingArg>)> body) {
        add(std::move(call),
            Method{std::move(parameters),
                   [body = std::move(body)](GameObject& target, std::span<const BindingArg> a) {
                       T* component = target.get_component<T>();
                       if (!component)
                           return false;
                       body(*component, a);
                       return true;
                   },
                   [](const GameObject& target) { return target.get_component<T>() != nullptr; }});
    }
    // Several classes may offer a call of one name; a binding runs the first that applies.
    void add(std::string call, Method method);

    const std::vector<Method>* find(std::string_view call) const;
    // Runs a binding; false (and nothing done) when nothing applies to its target.
    bool invoke(const Binding& binding) const;

private:
    std::map<std::string, std::vector<Method>, std::less<>> m_methods;
};

// The program's registries, filled once at start-up by each layer's register function.
ComponentRegistry& component_registry();
MethodRegistry& method_registry();

} // namespace engine
