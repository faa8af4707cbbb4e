/*
 * Turns the values a reflection pass hands over into an ordered JSON tree. The visit overloads
 * convert their value and end in `put`, which adds a key to the object being built or, for a list
 * element, replaces the whole output. Lists and structs go to further writers that share this
 * writer's context, and their output is moved into the parent. References pass the liveness test
 * before anything is read through them. The context is held by reference, so it must outlive the
 * writer.
 */
#include "platform/data/JsonWriter.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/data/ProjectSettings.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

using json = nlohmann::ordered_json;

namespace {

json arg_json(const BindingArg& arg) {
    return std::visit(
        [](const auto& value) -> json {
            // Floats take the same short form here as in ordinary fields; the other argument types
            // convert to JSON directly.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>)
                return JsonWriter::number(value);
            else
                return value;
        },
        arg);
}

} // namespace

JsonWriter::JsonWriter(const Context& context) : m_context(context), m_out(json::object()) {}

// An element's output starts as null rather than {}, and stays null if its visit puts nothing.
JsonWriter::JsonWriter(Element, const Context& context) : m_context(context), m_element(true) {}

json JsonWriter::number(float value) {
    if (!std::isfinite(value))
        return nullptr; // JSON has no NaN or infinity
    char text[32];
    // `to_chars` writes no terminator, and `strtod` below needs one; the shortest form of a float
    // leaves ample room for it in 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    // JSON numbers are doubles here. Widening 0.1f directly would give 0.10000000149..., while
    // going through the text "0.1" gives the double that prints as 0.1.
    return std::strtod(text, nullptr);
}

void JsonWriter::put(std::string_view name, json value) {
    // The name is ignored for an element, and a second put would overwrite the first.
    if (m_element)
        m_out = std::move(value);
    else
        m_out[std::string(name)] = std::move(value);
}

bool JsonWriter::is_live(const Referable* target) const {
    if (!target)
        return false;
    // With a live set only the address is looked up, so a dangling pointer is never followed.
    // Without one, `alive()` reads the target, which must then still be valid memory.
    return m_context.live ? m_context.live->contains(target) : target->alive();
}

json JsonWriter::path_of(const GameObject* object) const {
    return is_live(object) ? json(object->path()) : json(nullptr);
}

void JsonWriter::visit(std::string_view name, bool& v, Access) {
    put(name, v);
}

void JsonWriter::visit(std::string_view name, int& v, Access) {
    put(name, v);
}

void JsonWriter::visit(std::string_view name, float& v, Access) {
    put(name, number(v));
}

void JsonWriter::visit(std::string_view name, std::string& v, Access) {
    put(name, v);
}

void JsonWriter::visit(std::string_view name, glm::vec2& v, Access) {
    put(name, json::array({number(v.x), number(v.y)}));
}

void JsonWriter::visit(std::string_view name, glm::vec3& v, Access) {
    put(name, json::array({number(v.x), number(v.y), number(v.z)}));
}

void JsonWriter::visit(std::string_view name, Color& v, Access) {
    put(name, json::array({number(v.r), number(v.g), number(v.b), number(v.a)}));
}

void JsonWriter::visit(std::string_view name, LayerMask& v, Access) {
    // Names while every layer in the mask has one, so the dump reads back as written; else the bits.
    json names = json::array();
    for (int layer = 0; layer < layer_count; ++layer) {
        if (!v.contains(layer))
            continue;
        const std::string_view layer_name = m_context.project.layer_name(layer);
        // One unnamed layer discards the names gathered so far and writes the whole mask as a
        // number. An empty mask gives [].
        if (layer_name.empty()) {
            put(name, v.bits);
            return;
        }
        names.push_back(layer_name);
    }
    put(name, std::move(names));
}

void JsonWriter::visit(std::string_view name, GameObject*& v, Access) {
    put(name, path_of(v));
}

void JsonWriter::visit_component(std::string_view name, ComponentRefAccess& v, Access) {
    const Component* target = v.get();
    // The component is tested before `game_object()` reads it; `path_of` then tests the owner as
    // well.
    put(name, is_live(target) ? path_of(&target->game_object()) : json(nullptr));
}

void JsonWriter::visit(std::string_view name, TemplateRef& v, Access) {
    put(name, v.file.empty() ? json(nullptr) : json(v.file));
}

void JsonWriter::visit(std::string_view name, std::vector<Binding>& v, Access) {
    json list = json::array();
    for (const Binding& binding : v) {
        json args = json::array();
        for (const BindingArg& arg : binding.args)
            args.push_back(arg_json(arg));
        list.push_back(
            {{"target", path_of(binding.target)}, {"call", binding.call}, {"args", std::move(args)}});
    }
    put(name, std::move(list));
}

void JsonWriter::visit_enum(std::string_view name, EnumAccess& v, Access) {
    const auto names = v.names();
    const int value = v.get();
    // A value outside the names is kept as its number: with three names, 2 writes the third name
    // and 3 writes 3.
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
        put(name, names[static_cast<std::size_t>(value)]);
    else
        put(name, value);
}

void JsonWriter::visit_list(std::string_view name, ListAccess& v, Access a) {
    json list = json::array();
    for (std::size_t i = 0; i < v.size(); ++i) {
        // A fresh writer for each entry, so an entry can be a bare number or string as well as an
        // object.
        JsonWriter element(Element{}, m_context);
        v.visit(i, element, a);
        list.push_back(std::move(element.m_out));
    }
    put(name, std::move(list));
}

void JsonWriter::visit_struct(std::string_view name, StructAccess& v, Access) {
    JsonWriter nested(m_context);
    v.visit(nested);
    put(name, std::move(nested.m_out));
}

} // namespace engine
