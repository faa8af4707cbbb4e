#pragma once
// The loader visitor: sets a reflected object's fields from a JSON object, one key per field, and reports
// every fault (wrong type, unknown enum name, dangling reference...) to its context with the JSON pointer
// of the value. A field whose value is faulty keeps its default. Keys no field claims are reported by
// `finish`, so a misspelt field never passes silently.

#include "platform/core/Reflect.hpp"
#include "platform/data/ReadContext.hpp"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader final : public Reflector {
public:
    // Reads the fields of one JSON object found at `pointer`; a value of any other type is a fault.
    JsonReader(const nlohmann::json& object, std::string pointer, ReadContext& context);

    // A key outside the reflected fields (a component's "enabled"); null when absent. Claims the key.
    const nlohmann::json* take_extra(std::string_view key);
    // Reports the keys nothing claimed, naming `owner` ("Ball") in the message.
    void finish(std::string_view owner);

protected:
    void visit(std::string_view name, bool& v, Access a) override;
    void visit(std::string_view name, int& v, Access a) override;
    void visit(std::string_view name, float& v, Access a) override;
    void visit(std::string_view name, std::string& v, Access a) override;
    void visit(std::string_view name, glm::vec2& v, Access a) override;
    void visit(std::string_view name, glm::vec3& v, Access a) override;
    void visit(std::string_view name, Color& v, Access a) override;
    void visit(std::string_view name, LayerMask& v, Access a) override;
    void visit(std::string_view name, GameObject*& v, Access a) override;
    void visit(std::string_view name, TemplateRef& v, Access a) override;
    void visit(std::string_view name, std::vector<Binding>& v, Access a) override;
    void visit_enum(std::string_view name, EnumAccess& v, Access a) override;
    void visit_list(std::string_view name, ListAccess& v, Access a) override;
    void visit_component(std::string_view name, ComponentRefAccess& v, Access a) override;
    void visit_struct(std::string_view name, StructAccess& v, Access a) override;

private:
    struct Element {}; // tag: the reader stands for one value (a list element), not an object of fields
    JsonReader(Element, const nlohmann::json& value, std::string pointer, ReadContext& context);

    // The value to read for field `name`, or null when data leaves it at its default.
    const nlohmann::json* take(std::string_view name, Access access);
    // The pointer of the value `take` returned last.
    const std::string& at() const { return m_value_pointer; }
    void fault(std::string message) { m_context.fault(m_value_pointer, std::move(message)); }
    void read_binding(const nlohmann::json& value, const std::string& pointer, Binding& out);

    const nlohmann::json& m_json;
    std::string m_pointer;
    ReadContext& m_context;
    bool m_element = false;
    bool m_usable = true; // false when an object was expected and something else was found
    std::set<std::string, std::less<>> m_claimed;
    std::vector<std::string_view> m_fields; // every field the reflection asked for, for suggestions
    std::string m_value_pointer;
};

} // namespace engine
