/*
 * Writes the lasting state of a copy's parts into one string, to be compared byte for byte with
 * another print. copy_print walks the parts and hands each component a PrintReflector, whose visit
 * methods append field names and values to that string. Values go in as raw memory and references
 * as addresses, so a print means something only within the run that made it.
 */
#include "platform/core/CopyPrint.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflect.hpp"

#include <cstring>

namespace engine {

namespace {

// Appends the bytes of each designer field it visits; state fields change in any use and are left out.
class PrintReflector final : public Reflector {
public:
    explicit PrintReflector(std::string& out) : m_out(out) {}

    // Copies the value's memory as it stands, so T must be trivially copyable. Floats compare by
    // their bits: 0.0 and -0.0 give different prints.
    template <class T> void bytes(const T& value) {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        m_out.append(raw, sizeof(T));
    }
    void text(std::string_view value) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
        // "bc" would otherwise both give abc.
        bytes(value.size());
        m_out.append(value);
    }

protected:
    void visit(std::string_view name, bool& v, Access a) override { add(name, a, v); }
    void visit(std::string_view name, int& v, Access a) override { add(name, a, v); }
    void visit(std::string_view name, float& v, Access a) override { add(name, a, v); }
    void visit(std::string_view name, std::string& v, Access a) override {
        if (named(name, a))
            text(v);
    }
    void visit(std::string_view name, glm::vec2& v, Access a) override { add(name, a, v); }
    void visit(std::string_view name, glm::vec3& v, Access a) override { add(name, a, v); }
    void visit(std::string_view name, Color& v, Access a) override { add(name, a, v); }
    void visit(std::string_view name, LayerMask& v, Access a) override { add(name, a, v.bits); }
    // The address goes in, not the object's contents, so a change inside the object referred to
    // does not show here.
    void visit(std::string_view name, GameObject*& v, Access a) override { add(name, a, v); }
    void visit(std::string_view name, TemplateRef& v, Access a) override { add(name, a, v.prefab.get()); }
    void visit(std::string_view name, std::vector<Binding>& v, Access a) override {
        if (!named(name, a))
            return;
        bytes(v.size());
        for (const Binding& binding : v) {
            bytes(binding.target);
            text(binding.call);
            bytes(binding.args.size());
        }
    }
    void visit_enum(std::string_view name, EnumAccess& v, Access a) override { add(name, a, v.get()); }
    void visit_list(std::string_view name, ListAccess& v, Access a) override {
        if (!named(name, a))
            return;
        // The count comes first to mark where the list ends; the elements then write themselves
        // through this same reflector.
        bytes(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            v.visit(i, *this, a);
    }
    void visit_component(std::string_view name, ComponentRefAccess& v, Access a) override {
        add(name, a, v.get());
    }
    void visit_struct(std::string_view name, StructAccess& v, Access a) override {
        // Fields inside bring their own access, so a state field of a designer struct is still
        // left out.
        if (named(name, a))
            v.visit(*this);
    }

private:
    bool named(std::string_view name, Access a) {
        if (a != Access::Designer)
            return false;
        text(name);
        return true;
    }
    template <class T> void add(std::string_view name, Access a, const T& value) {
        if (named(name, a))
            bytes(value);
    }

    std::string& m_out;
};

} // namespace

std::string copy_print(std::span<GameObject* const> parts) {
    std::string out;
    PrintReflector print(out);
    for (GameObject* part : parts) {
        print.text(part->name());
        print.text(part->tag());
        print.bytes(part->layer());
        print.bytes(part->active_self());
        // The first part is the root, whose pose is left out. An empty span never gets here and
        // gives an empty string.
        if (part != parts.front()) {
            print.bytes(part->transform().local_position());
            print.bytes(part->transform().local_rotation());
            print.bytes(part->transform().local_scale());
        }
        for (const auto& component : part->components()) {
            // Written apart from reflect, since a class need not list its enabled flag.
            print.bytes(component->enabled());
            component->reflect(print);
        }
    }
    return out;
}

} // namespace engine
