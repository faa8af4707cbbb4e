/*
 * Sets a single float on a component without a data file. A test builds it with a field name and a
 * value, passes it to the component's `reflect`, and can then look at `wrote` to see whether the
 * field was met. Only the float overload acts; the others are empty because the base class's hooks
 * need a body.
 */
#pragma once
// A reflector that writes one named float field as a data file would, for tests of what components do
// with loaded values.

#include "platform/core/Reflect.hpp"

#include <string>
#include <vector>

namespace test {

class FieldWriter : public engine::Reflector {
public:
    FieldWriter(std::string name, float value) : m_name(std::move(name)), m_value(value) {}

    // Stays false if the name is misspelt, or belongs to a field of another type or to a State
    // field.
    bool wrote = false;

protected:
    void visit(std::string_view name, float& v, engine::Access a) override {
        if (name == m_name && a == engine::Access::Designer) {
            v = m_value;
            wrote = true;
        }
    }
    void visit(std::string_view, bool&, engine::Access) override {}
    void visit(std::string_view, int&, engine::Access) override {}
    void visit(std::string_view, std::string&, engine::Access) override {}
    void visit(std::string_view, glm::vec2&, engine::Access) override {}
    void visit(std::string_view, glm::vec3&, engine::Access) override {}
    void visit(std::string_view, engine::Color&, engine::Access) override {}
    void visit(std::string_view, engine::LayerMask&, engine::Access) override {}
    void visit(std::string_view, engine::GameObject*&, engine::Access) override {}
    void visit(std::string_view, engine::TemplateRef&, engine::Access) override {}
    void visit(std::string_view, std::vector<engine::Binding>&, engine::Access) override {}
    void visit_enum(std::string_view, engine::EnumAccess&, engine::Access) override {}
    // Lists and structs are not entered, so a float inside one, such as `delay` in a Wave, is out
    // of reach.
    void visit_list(std::string_view, engine::ListAccess&, engine::Access) override {}
    void visit_component(std::string_view, engine::ComponentRefAccess&, engine::Access) override {}
    void visit_struct(std::string_view, engine::StructAccess&, engine::Access) override {}

private:
    std::string m_name;
    float m_value;
};

} // namespace test
