#pragma once
// The dump visitor: writes a reflected object's fields, designer-set and runtime state alike, as one
// JSON object under their own names, in declared order. Vectors and colours become arrays, references the
// path of their object (or null), enums their name, layer masks a list of layer names, templates their file.

#include "platform/core/Reflect.hpp"

#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>

namespace engine {

class Referable;
struct ProjectSettings;

class JsonWriter final : public Reflector {
public:
    struct Context {
        const ProjectSettings& project;
        // Objects and components alive now. A reference to anything else (destroyed, or freed and
        // dangling) is written as null without being read. Null trusts every reference.
        const std::unordered_set<const Referable*>* live = nullptr;
    };

    explicit JsonWriter(const Context& context);

    // The object written so far.
    nlohmann::ordered_json& result() { return m_out; }

    // A float as the shortest decimal that reads back as the same float (0.1f is 0.1, not 0.100000001).
    static nlohmann::ordered_json number(float value);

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
    struct Element {}; // tag: the writer stands for one value (a list element)
    JsonWriter(Element, const Context& context);

    void put(std::string_view name, nlohmann::ordered_json value);
    bool is_live(const Referable* target) const;
    nlohmann::ordered_json path_of(const GameObject* object) const;

    const Context& m_context;
    bool m_element = false;
    nlohmann::ordered_json m_out;
};

} // namespace engine
