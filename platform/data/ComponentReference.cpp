/*
 * Writes the Markdown page of components by making one of each registered type and reflecting it
 * twice. The first pass, through JsonWriter, captures the default values; the second, through
 * FieldDescriber, collects names, types, access and meanings. describe joins the two by field name
 * into a table, with cell and data_text shaping the text. The components live in a scratch world
 * that ends with the call, so only the text leaves.
 */
#include "platform/data/ComponentReference.hpp"

#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/data/JsonWriter.hpp"
#include "platform/data/ProjectSettings.hpp"

#include <cmath>
#include <vector>

namespace engine {

namespace {

// One table row before formatting. `type` is display text, but default_text also compares it with
// "layer names", so that wording must change in both places together.
struct Field {
    std::string name;
    std::string type;
    Access access = Access::Designer;
    std::string meaning;
};

// Records each field's name, the type as data writes it, who sets it and what it means.
class FieldDescriber final : public Reflector {
public:
    std::vector<Field> fields;

protected:
    // Arrives before the visit of the field it describes and is held until add uses it.
    void mean(std::string_view meaning) override { m_meaning = meaning; }
    // The simple overloads ignore the value and record only how data writes the type; defaults
    // come from the JsonWriter pass.
    void visit(std::string_view n, bool&, Access a) override { add(n, "bool", a); }
    void visit(std::string_view n, int&, Access a) override { add(n, "int", a); }
    void visit(std::string_view n, float&, Access a) override { add(n, "number", a); }
    void visit(std::string_view n, std::string&, Access a) override { add(n, "string", a); }
    void visit(std::string_view n, glm::vec2&, Access a) override { add(n, "[x, y]", a); }
    void visit(std::string_view n, glm::vec3&, Access a) override { add(n, "[x, y, z]", a); }
    void visit(std::string_view n, Color&, Access a) override { add(n, "colour [r, g, b, a]", a); }
    void visit(std::string_view n, LayerMask&, Access a) override { add(n, "layer names", a); }
    void visit(std::string_view n, GameObject*&, Access a) override { add(n, "object path", a); }
    void visit(std::string_view n, TemplateRef&, Access a) override { add(n, "template file", a); }
    void visit(std::string_view n, std::vector<Binding>&, Access a) override { add(n, "bindings", a); }
    // Lists the permitted names, such as "Low | High" for an enum with those two; cell escapes the
    // bars later.
    void visit_enum(std::string_view n, EnumAccess& v, Access a) override {
        std::string names;
        for (const std::string_view name : v.names())
            names += (names.empty() ? "" : " | ") + std::string(name);
        add(n, names, a);
    }
    void visit_list(std::string_view n, ListAccess& v, Access a) override {
        // The element type, read from a scratch element when the list is empty.
        if (v.size() == 0 && !v.resize(1)) {
            add(n, "list", a);
            return;
        }
        FieldDescriber element;
        v.visit(0, element, a);
        const std::string of = element.fields.empty() ? "?" : element.fields.front().type;
        // A fixed list of 3 floats reads "3 x number", one that can grow "list of number". The
        // element type comes from a nested describer, so lists of structs or of lists work too.
        add(n, v.fixed_size() ? std::to_string(v.size()) + " x " + of : "list of " + of, a);
    }
    void visit_component(std::string_view n, ComponentRefAccess& v, Access a) override {
        add(n, "path of an object with " + std::string(v.type_name()), a);
    }
    // Shows the names of the inner fields only; their types and meanings are dropped.
    void visit_struct(std::string_view n, StructAccess& v, Access a) override {
        FieldDescriber inner;
        v.visit(inner);
        std::string names;
        for (const Field& field : inner.fields)
            names += (names.empty() ? "" : ", ") + field.name;
        add(n, "{" + names + "}", a);
    }

private:
    void add(std::string_view name, std::string type, Access a) {
        fields.push_back({std::string(name), std::move(type), a, std::string(m_meaning)});
        // Cleared so that a field without a meaning does not inherit the one before it.
        m_meaning = {};
    }

    // A view, not a copy, so the text given to mean must live until the next add.
    std::string_view m_meaning;
};

// All 32 bits set: the mask that default_text prints in words instead of as a long number.
constexpr std::uint64_t all_layers_bits = 0xFFFFFFFFu;

// Markdown table cells hold no raw '|' or line break.
std::string cell(std::string text) {
    // Applied to types, defaults and meanings alike: "a|b" becomes "a\|b", which keeps the table's
    // columns in place.
    std::string out;
    for (const char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// A value as a designer writes it: whole numbers without a point, a space after each comma.
std::string data_text(const nlohmann::ordered_json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2.0 becomes "2", while 0.5 keeps its normal JSON form, as do whole numbers from 1e15 up.
        if (number == static_cast<double>(static_cast<long long>(number)) && std::abs(number) < 1e15)
            return std::to_string(static_cast<long long>(number));
        return value.dump();
    }
    if (value.is_array()) {
        std::string text = "[";
        // Elements go through the same function, so [1.0, 0.5] becomes "[1, 0.5]" at whatever
        // depth it is nested.
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i ? ", " : "") + data_text(value[i]);
        return text + "]";
    }
    if (value.is_object()) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            // Dumping the key as a JSON string supplies its quotes and escapes.
            text += (first ? "" : ", ") + nlohmann::ordered_json(key).dump() + ": " + data_text(item);
            first = false;
        }
        return text + "}";
    }
    return value.dump();
}

std::string default_text(const nlohmann::ordered_json& defaults, const std::string& name,
                         const Field& field) {
    const auto it = defaults.find(name);
    // A field the writer left out gets an empty cell, without backticks.
    if (it == defaults.end())
        return "";
    if (field.type == "layer names" && it->is_number() && it->get<std::uint64_t>() == all_layers_bits)
        return "every layer";
    std::string text = data_text(*it);
    constexpr std::size_t longest = 60;
    // Keeps 57 characters plus the dots, so a shortened default is exactly 60 long before the
    // backticks.
    if (text.size() > longest)
        text = text.substr(0, longest - 3) + "...";
    return "`" + text + "`";
}

void describe(std::string& out, std::string_view type, Component& component, const ProjectSettings& project) {
    const JsonWriter::Context context{project, nullptr};
    JsonWriter writer(context);
    // Has to run before the describer, which may add a scratch element to an empty list; that
    // element would then show up as a default.
    component.reflect(writer);
    const nlohmann::ordered_json defaults = writer.result();
    FieldDescriber describer;
    component.reflect(describer);

    out += "## " + std::string(type) + "\n\n";
    // Returns before the table header, so a component without fields does not leave an empty
    // table.
    if (describer.fields.empty()) {
        out += "No fields.\n\n";
        return;
    }
    out += "| Field | Type | Default | Set by | Meaning |\n|---|---|---|---|---|\n";
    for (const Field& field : describer.fields)
        out += "| `" + field.name + "` | " + cell(field.type) + " | " +
               cell(default_text(defaults, field.name, field)) + " | " +
               (field.access == Access::Designer ? "data" : "state") + " | " + cell(field.meaning) + " |\n";
    out += "\n";
}

} // namespace

std::string component_reference_markdown(const ComponentRegistry& components,
                                         const ProjectSettings& project) {
    std::string out =
        "# Components\n\n"
        "Every component a scene or template file may name, with its fields in the order they are "
        "read and dumped. **Set by** says whether data may set the field (`data`) or it is "
        "runtime state, shown in dumps only (`state`). Defaults are those of a new component, "
        "written as data writes them. This page is the output of `rebound components "
        "--markdown`; a test keeps it current.\n\n";
    // Each component is made on an inactive object of a private world, so nothing of it wakes or acts.
    World scratch;
    scratch.log().set_echo(false);
    GameObject& holder = scratch.create_object("reference");
    // Switched off before any component is made, so each object created under it is inactive from
    // the start.
    holder.set_active(false);
    for (const std::string& type : components.names()) {
        GameObject& object = scratch.create_object(type, &holder);
        // The name comes from the registry's own list, so find is used without a null check. The
        // factory it yields puts the component on the object just made.
        describe(out, type, (*components.find(type))(object), project);
    }
    return out;
}

} // namespace engine
