#pragma once
// A reflector that writes one named bool or float field as a data file would, and records the names of
// the fields it passes, for tests of what components do with loaded values.

#include "platform/core/Reflect.hpp"

#include <optional>
#include <string>
#include <vector>

namespace test {

class FieldWriter : public engine::Reflector {
public:
    FieldWriter(std::string name, float value) : m_name(std::move(name)), m_float(value) {}
    FieldWriter(std::string name, bool value) : m_name(std::move(name)), m_bool(value) {}

    bool wrote = false;
    std::vector<std::string> seen; // every top-level field visited, in order

protected:
    void visit(std::string_view name, bool& v, engine::Access a) override {
        note(name);
        if (m_bool && name == m_name && a == engine::Access::Designer) {
            v = *m_bool;
            wrote = true;
        }
    }
    void visit(std::string_view name, float& v, engine::Access a) override {
        note(name);
        if (m_float && name == m_name && a == engine::Access::Designer) {
            v = *m_float;
            wrote = true;
        }
    }
    void visit(std::string_view name, int&, engine::Access) override { note(name); }
    void visit(std::string_view name, std::string&, engine::Access) override { note(name); }
    void visit(std::string_view name, glm::vec2&, engine::Access) override { note(name); }
    void visit(std::string_view name, glm::vec3&, engine::Access) override { note(name); }
    void visit(std::string_view name, engine::Color&, engine::Access) override { note(name); }
    void visit(std::string_view name, engine::LayerMask&, engine::Access) override { note(name); }
    void visit(std::string_view name, engine::GameObject*&, engine::Access) override { note(name); }
    void visit(std::string_view name, engine::TemplateRef&, engine::Access) override { note(name); }
    void visit(std::string_view name, std::vector<engine::Binding>&, engine::Access) override { note(name); }
    void visit_enum(std::string_view name, engine::EnumAccess&, engine::Access) override { note(name); }
    void visit_list(std::string_view name, engine::ListAccess&, engine::Access) override { note(name); }
    void visit_component(std::string_view name, engine::ComponentRefAccess&, engine::Access) override {
        note(name);
    }
    void visit_struct(std::string_view name, engine::StructAccess&, engine::Access) override { note(name); }

private:
    void note(std::string_view name) { seen.emplace_back(name); }

    std::string m_name;
    std::optional<float> m_float;
    std::optional<bool> m_bool;
};

} // namespace test
