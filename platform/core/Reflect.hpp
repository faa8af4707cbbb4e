#pragma once
// Reflection: every component lists its fields once, in declared order, under their own names.
//
//   void reflect(Reflector& r) override {
//       r.field("speed", speed, "world units per second");   // a designer may set it in data
//       r.field("isHeld", isHeld, Access::State, "the ball is in a hand");  // dumped, never read
//   }
//
// The last argument is the field's meaning, written here and nowhere else: what the field is for, with
// its unit or range where it has one. The component reference (`rebound components --markdown`) shows it
// beside the type and default the same call yields, so the reference cannot drift from the code.
//
// The same list loads data files, validates them, writes state dumps and makes the reference; the data
// layer provides the reflectors. Field types: bool, int, float, string, 2D and 3D vectors, colours, enums (by
// name or number), lists and arrays of these, object and component references, template references, layer
// masks, nested structs with a `reflect` of their own, and button bindings.

#include "platform/core/Math.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Prefab;
class Reflector;

enum class Access {
    Designer, // settable from data, dumped
    State,    // runtime state: dumped only
};

// A set of the 32 physics layers. Data writes it as a list of layer names or as an integer.
struct LayerMask {
    std::uint32_t bits = 0xFFFFFFFFu;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

// A template named by its file under assets/; the data layer loads it once and shares it.
struct TemplateRef {
    std::string file;
    std::shared_ptr<const Prefab> prefab;
    explicit operator bool() const { return prefab != nullptr; }
};

// One call bound in data: `{"target": "GameManager", "call": "PauseGame", "args": [true]}`.
using BindingArg = std::variant<bool, int, float, std::string>;
struct Binding {
    GameObject* target = nullptr;
    std::string call;
    std::vector<BindingArg> args;
};

// Enums reflect by name: a type opts in with a free function found by argument lookup whose entry i is
// the name of the value i:
//   inline constexpr std::array<std::string_view, 3> MoveTypeNames{"Move", "Rotate", "MoveAndRotate"};
//   constexpr std::span<const std::string_view> enum_names(MoveType) { return MoveTypeNames; }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enum_names(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class S>
concept ReflectedStruct = !std::derived_from<S, Component> && requires(S s, Reflector& r) {
    s.reflect(r);
};

// Type-erased views the reflectors work through.
class EnumAccess {
public:
    virtual ~EnumAccess() = default;
    virtual std::span<const std::string_view> names() const = 0;
    virtual int get() const = 0;
    virtual void set(int value) = 0;
};

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t size() const = 0;
    // Arrays have a fixed size; resizing them to any other size fails.
    virtual bool resize(std::size_t size) = 0;
    virtual bool fixed_size() const = 0;
    // Reflects element i as an unnamed field.
    virtual void visit(std::size_t index, Reflector& reflector, Access access) = 0;
};

class ComponentRefAccess {
public:
    virtual ~ComponentRefAccess() = default;
    virtual std::string_view type_name() const = 0;
    virtual Component* get() const = 0;
    // Points the field at the component of its type on `object`; false when there is none.
    virtual bool set_from(GameObject* object) = 0;
};

class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void visit(Reflector& reflector) = 0;
};

class Reflector {
public:
    virtual ~Reflector() = default;

    void field(std::string_view name, bool& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, int& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, float& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, std::string& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, glm::vec2& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, glm::vec3& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, Color& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, LayerMask& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, GameObject*& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, TemplateRef& v, Access a = Access::Designer) { visit(name, v, a); }
    void field(std::string_view name, std::vector<Binding>& v, Access a = Access::Designer) {
        visit(name, v, a);
    }

    template <NamedEnum E> void field(std::string_view name, E& v, Access a = Access::Designer);
    template <class T> void field(std::string_view name, std::vector<T>& v, Access a = Access::Designer);
    template <class T, std::size_t N>
    void field(std::string_view name, std::array<T, N>& v, Access a = Access::Designer);
    template <std::derived_from<Component> C>
    void field(std::string_view name, C*& v, Access a = Access::Designer);
    template <ReflectedStruct S> void field(std::string_view name, S& v, Access a = Access::Designer);

    // Any of the above with the field's meaning.
    template <class T> void field(std::string_view name, T& v, std::string_view meaning) {
        field(name, v, Access::Designer, meaning);
    }
    template <class T> void field(std::string_view name, T& v, Access a, std::string_view meaning) {
        mean(meaning);
        field(name, v, a);
    }

protected:
    // The meaning of the field visited next. Only the component reference keeps it.
    virtual void mean(std::string_view) {}
    virtual void visit(std::string_view name, bool& v, Access a) = 0;
    virtual void visit(std::string_view name, int& v, Access a) = 0;
    virtual void visit(std::string_view name, float& v, Access a) = 0;
    virtual void visit(std::string_view name, std::string& v, Access a) = 0;
    virtual void visit(std::string_view name, glm::vec2& v, Access a) = 0;
    virtual void visit(std::string_view name, glm::vec3& v, Access a) = 0;
    virtual void visit(std::string_view name, Color& v, Access a) = 0;
    virtual void visit(std::string_view name, LayerMask& v, Access a) = 0;
    virtual void visit(std::string_view name, GameObject*& v, Access a) = 0;
    virtual void visit(std::string_view name, TemplateRef& v, Access a) = 0;
    virtual void visit(std::string_view name, std::vector<Binding>& v, Access a) = 0;
    virtual void visit_enum(std::string_view name, EnumAccess& v, Access a) = 0;
    virtual void visit_list(std::string_view name, ListAccess& v, Access a) = 0;
    virtual void visit_component(std::string_view name, ComponentRefAccess& v, Access a) = 0;
    virtual void visit_struct(std::string_view name, StructAccess& v, Access a) = 0;
};

namespace reflect_detail {

template <class E> class EnumOf final : public EnumAccess {
public:
    explicit EnumOf(E& value) : m_value(value) {}
    std::span<const std::string_view> names() const override { return enum_names(m_value); }
    int get() const override { return static_cast<int>(m_value); }
    void set(int value) override { m_value = static_cast<E>(value); }

private:
    E& m_value;
};

template <class Container, bool Fixed> class ListOf final : public ListAccess {
public:
    explicit ListOf(Container& list) : m_list(list) {}
    std::size_t size() const override { return m_list.size(); }
    bool resize(std::size_t size) override {
        if constexpr (Fixed)
            return size == m_list.size();
        else {
            m_list.resize(size);
            return true;
        }
    }
    bool fixed_size() const override { return Fixed; }
    void visit(std::size_t index, Reflector& reflector, Access access) override {
        reflector.field(std::string_view{}, m_list[index], access);
    }

private:
    Container& m_list;
};

template <class S> class StructOf final : public StructAccess {
public:
    explicit StructOf(S& value) : m_value(value) {}
    void visit(Reflector& reflector) override { m_value.reflect(reflector); }

private:
    S& m_value;
};

template <class C> class ComponentOf;

} // namespace reflect_detail

template <NamedEnum E> void Reflector::field(std::string_view name, E& v, Access a) {
    reflect_detail::EnumOf<E> access(v);
    visit_enum(name, access, a);
}

template <class T> void Reflector::field(std::string_view name, std::vector<T>& v, Access a) {
    reflect_detail::ListOf<std::vector<T>, false> access(v);
    visit_list(name, access, a);
}

template <class T, std::size_t N>
void Reflector::field(std::string_view name, std::array<T, N>& v, Access a) {
    reflect_detail::ListOf<std::array<T, N>, true> access(v);
    visit_list(name, access, a);
}

template <ReflectedStruct S> void Reflector::field(std::string_view name, S& v, Access a) {
    reflect_detail::StructOf<S> access(v);
    visit_struct(name, access, a);
}

} // namespace engine
