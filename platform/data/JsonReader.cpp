/*
 * Turns parsed JSON into field values. A reflected object calls one visit overload per field; the
 * overload gets its value from take, converts it, and reports a mismatch at the pointer take has
 * just stored. Lists and structs are read by nested readers, which share the ReadContext but keep
 * their own pointer and claimed keys. Object paths, layers, templates and binding methods are
 * resolved through that context. A reader of an object is constructed first, then visited, and
 * finished last, since finish reports whatever has not been claimed by then.
 */
#include "platform/data/JsonReader.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/ObjectNames.hpp"
#include "platform/data/ProjectSettings.hpp"

#include <cmath>
#include <limits>

namespace engine {

namespace {

using nlohmann::json;

// Leaves out untouched when it returns false, so a visitor can pass the field itself and keep its
// default.
bool read_int(const json& j, int& out) {
    if (j.is_number_integer()) {
        // is_number_integer is true for unsigned values too, so these are told apart first. Read
        // as int64, 18446744073709551615 would wrap to -1 and pass the range test below.
        if (j.is_number_unsigned()) {
            const auto value = j.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return false;
            out = static_cast<int>(value);
            return true;
        }
        const auto value = j.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(value);
        return true;
    }
    if (j.is_number_float()) {
        // A whole number written with a point (2.0) is still an integer.
        const double value = j.get<double>();
        // The range is tested before the cast because casting a double that int cannot hold is
        // undefined. 2.5 fails the first test and 1e10 the last.
        if (std::trunc(value) != value || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(value);
        return true;
    }
    return false;
}

// Integers are accepted too and rounded to the nearest float: 16777217 becomes 16777216.
bool read_float(const json& j, float& out) {
    if (!j.is_number())
        return false;
    const double value = j.get<double>();
    // 1e39 is finite as a double but beyond the largest float, so it is refused here instead of
    // being cast.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value);
    return true;
}

// Reads `count` numbers of an array into `out`; false (and `out` untouched) on any mismatch.
bool read_floats(const json& j, std::size_t count, float* out) {
    if (!j.is_array() || j.size() != count)
        return false;
    // Holds the numbers until the last one has been read. The size bounds count: callers ask for
    // at most four.
    float values[4];
    for (std::size_t i = 0; i < count; ++i)
        if (!read_float(j[i], values[i]))
            return false;
    std::copy(values, values + count, out);
    return true;
}

std::string join_names(std::span<const std::string_view> names) {
    std::string out;
    for (const std::string_view name : names) {
        if (!out.empty())
            out += ", ";
        out += name;
    }
    return out;
}

// The cases follow the order of the alternatives in BindingArg, so a change to that order has to
// be made here too.
const char* arg_type_name(const BindingArg& arg) {
    switch (arg.index()) {
    case 0:
        return "bool";
    case 1:
        return "int";
    case 2:
        return "float";
    default:
        return "string";
    }
}

// Converts `args` to the types of `parameters` (an int may stand for a float) and fills the missing
// trailing ones with the parameters' defaults; false when they do not fit.
bool fit_arguments(std::vector<BindingArg>& args, const std::vector<BindingArg>& parameters) {
    // Extra arguments are never dropped. With parameters (float, bool) whose defaults are 1.0 and
    // true, the arguments (3) become (3.0, true).
    if (args.size() > parameters.size())
        return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].index() == parameters[i].index())
            continue;
        if (std::holds_alternative<int>(args[i]) && std::holds_alternative<float>(parameters[i])) {
            args[i] = static_cast<float>(std::get<int>(args[i]));
            continue;
        }
        // Earlier arguments may already have been converted by now, so a caller that wants to try
        // other parameters must pass a copy.
        return false;
    }
    for (std::size_t i = args.size(); i < parameters.size(); ++i)
        args.push_back(parameters[i]);
    return true;
}

// Writes a method the way a fault shows it, with types only: "play(string, float)".
std::string signature(const std::string& call, const std::vector<BindingArg>& parameters) {
    std::string out = call + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i)
        out += std::string(i ? ", " : "") + arg_type_name(parameters[i]);
    return out + ")";
}

} // namespace

// Keeps a reference to the JSON, which must outlive the reader. When the value is not an object,
// m_usable makes take return null from then on, so the mistake gives one fault and not one more
// for each field.
JsonReader::JsonReader(const json& object, std::string pointer, ReadContext& context)
    : m_json(object), m_pointer(std::move(pointer)), m_context(context) {
    if (!m_json.is_object()) {
        m_context.fault(m_pointer, "expected an object");
        m_usable = false;
    }
}

// Accepts any kind of value. The visit overload that the list's element type selects decides
// whether it fits.
JsonReader::JsonReader(Element, const json& value, std::string pointer, ReadContext& context)
    : m_json(value), m_pointer(std::move(pointer)), m_context(context), m_element(true) {}

// Null means the visitor has nothing to do: the key is absent, or the fault has already been
// reported. The stored pointer changes only when a value is found, so fault and at() are
// meaningful only after that.
const json* JsonReader::take(std::string_view name, Access access) {
    if (!m_usable)
        return nullptr;
    // A list element has no key of its own, so the name is ignored and the whole value is
    // returned.
    if (m_element) {
        m_value_pointer = m_pointer;
        return &m_json;
    }
    // Recorded before the lookup, so a field missing from the data can still be suggested for a
    // misspelt key. These are views: the names must stay alive until finish.
    m_fields.push_back(name);
    const auto it = m_json.find(name);
    if (it == m_json.end())
        return nullptr;
    // Claimed before the access test, so that a state field is not reported a second time by
    // finish as unknown.
    m_claimed.emplace(name);
    m_value_pointer = pointer_append(m_pointer, name);
    if (access == Access::State) {
        fault("is runtime state, not settable from data");
        return nullptr;
    }
    return &*it;
}

const json* JsonReader::take_extra(std::string_view key) {
    // A key already claimed, by a field or by an earlier call, gives null just as an absent one
    // does.
    if (!m_usable || m_element || m_claimed.contains(key))
        return nullptr;
    const auto it = m_json.find(key);
    if (it == m_json.end())
        return nullptr;
    m_claimed.emplace(key);
    m_value_pointer = pointer_append(m_pointer, key);
    return &*it;
}

// Must come after the last visit and take_extra, or keys still waiting to be read would be
// reported as unknown.
void JsonReader::finish(std::string_view owner) {
    if (!m_usable || m_element)
        return;
    for (const auto& [key, value] : m_json.items())
        if (!m_claimed.contains(key))
            m_context.fault(pointer_append(m_pointer, key), "unknown field " + quote(key) + " of " +
                                                                std::string(owner) +
                                                                did_you_mean(key, m_fields));
}

void JsonReader::visit(std::string_view name, bool& v, Access a) {
    if (const json* j = take(name, a)) {
        if (j->is_boolean())
            v = j->get<bool>();
        else
            fault("expected true or false");
    }
}

// 2.5 and 5000000000 are numbers and get the first message; "2" in quotes gets the second.
void JsonReader::visit(std::string_view name, int& v, Access a) {
    if (const json* j = take(name, a))
        if (!read_int(*j, v))
            fault(j->is_number() ? "expected a whole number within 32 bits" : "expected an integer");
}

void JsonReader::visit(std::string_view name, float& v, Access a) {
    if (const json* j = take(name, a))
        if (!read_float(*j, v))
            fault(j->is_number() ? "number out of range" : "expected a number");
}

void JsonReader::visit(std::string_view name, std::string& v, Access a) {
    if (const json* j = take(name, a)) {
        if (j->is_string())
            v = j->get<std::string>();
        else
            fault("expected a string");
    }
}

// The numbers are written through the address of x, which relies on the components lying next to
// each other in memory.
void JsonReader::visit(std::string_view name, glm::vec2& v, Access a) {
    if (const json* j = take(name, a))
        if (!read_floats(*j, 2, &v.x))
            fault("expected [x, y]");
}

void JsonReader::visit(std::string_view name, glm::vec3& v, Access a) {
    if (const json* j = take(name, a))
        if (!read_floats(*j, 3, &v.x))
            fault("expected [x, y, z]");
}

void JsonReader::visit(std::string_view name, Color& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    // An opaque colour may leave out its alpha.
    if (j->is_array() && j->size() == 3 && read_floats(*j, 3, &v.r)) {
        // Set outright, so a field whose default alpha is 0.5 becomes opaque when data gives only
        // three numbers.
        v.a = 1.0f;
        return;
    }
    // Also reached by a list of three that holds something other than numbers; its size is not 4,
    // so it ends in this fault.
    if (!read_floats(*j, 4, &v.r))
        fault("expected [r, g, b] or [r, g, b, a]");
}

void JsonReader::visit(std::string_view name, LayerMask& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    if (j->is_number_integer()) {
        // Any 32-bit pattern, written unsigned or as a negative signed value (-1 is every layer).
        const bool fits = j->is_number_unsigned()
                              ? j->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()
                              : j->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min();
        if (!fits) {
            fault("layer mask out of range (32 bits)");
            return;
        }
        // The cast of a negative value wraps modulo 2^32, which keeps its bit pattern: -2 becomes
        // 0xFFFFFFFE, every layer but layer 0.
        v.bits = j->is_number_unsigned() ? static_cast<std::uint32_t>(j->get<std::uint64_t>())
                                         : static_cast<std::uint32_t>(j->get<std::int64_t>());
        return;
    }
    if (!j->is_array()) {
        fault("expected a list of layer names or an integer");
        return;
    }
    // Collected apart from the field, so one bad entry leaves the default whole while the loop
    // goes on to report the others. The names replace the default mask and do not add to it:
    // layers 0 and 3 give 1 | 8 = 9, and an empty list gives 0.
    LayerMask mask{0};
    bool ok = true;
    for (std::size_t i = 0; i < j->size(); ++i) {
        const json& entry = (*j)[i];
        const std::string pointer = pointer_append(at(), i);
        if (!entry.is_string()) {
            m_context.fault(pointer, "expected a layer name");
            ok = false;
            continue;
        }
        const auto layer = m_context.project().layer_index(entry.get<std::string>());
        if (!layer) {
            m_context.fault(pointer,
                            "unknown layer " + quote(entry.get<std::string>()) +
                                did_you_mean(entry.get<std::string>(), m_context.project().layer_names()));
            ok = false;
            continue;
        }
        mask.bits |= 1u << *layer;
    }
    if (ok)
        v = mask;
}

void JsonReader::visit(std::string_view name, GameObject*& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    // An explicit null clears the reference, whereas an absent key or a faulty value leaves the
    // default in place.
    if (j->is_null()) {
        v = nullptr;
        return;
    }
    if (!j->is_string()) {
        fault("expected an object path or null");
        return;
    }
    // The path is resolved at once, so the target must already be known to the context when this
    // field is read.
    GameObject* found = m_context.find_object(j->get<std::string>());
    if (!found) {
        fault("dangling reference " + quote(j->get<std::string>()));
        return;
    }
    v = found;
}

void JsonReader::visit_component(std::string_view name, ComponentRefAccess& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    if (j->is_null()) {
        v.set_from(nullptr);
        return;
    }
    if (!j->is_string()) {
        fault("expected an object path or null");
        return;
    }
    const std::string path = j->get<std::string>();
    GameObject* found = m_context.find_object(path);
    if (!found) {
        fault("dangling reference " + quote(path));
        return;
    }
    // Finding the object is not enough: set_from returns false when the object lacks a component
    // of the wanted type.
    if (!v.set_from(found))
        fault(quote(path) + " has no " + std::string(v.type_name()));
}

void JsonReader::visit(std::string_view name, TemplateRef& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    if (j->is_null()) {
        v = TemplateRef{};
        return;
    }
    if (!j->is_string()) {
        fault("expected a template file or null");
        return;
    }
    std::string why;
    auto prefab = m_context.find_template(j->get<std::string>(), why);
    if (!prefab) {
        fault(why);
        return;
    }
    // File and prefab are set together, and only once the template has been found, so they never
    // describe different templates.
    v.file = j->get<std::string>();
    v.prefab = std::move(prefab);
}

void JsonReader::visit_enum(std::string_view name, EnumAccess& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    const auto names = v.names();
    if (j->is_string()) {
        const std::string text = j->get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                // The position in names is the value that gets set, so names must be listed in the
                // order of the enum's values, from 0.
                v.set(static_cast<int>(i));
                return;
            }
        fault("unknown value " + quote(text) + " (one of " + join_names(names) + ")");
        return;
    }
    int number = 0;
    if (read_int(*j, number)) {
        if (number >= 0 && static_cast<std::size_t>(number) < names.size())
            v.set(number);
        else
            fault("value " + std::to_string(number) + " out of range 0.." + std::to_string(names.size() - 1));
        return;
    }
    fault("expected a name (one of " + join_names(names) + ") or a number");
}

void JsonReader::visit_list(std::string_view name, ListAccess& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    if (!j->is_array()) {
        fault("expected a list");
        return;
    }
    // Sized before any element is read, since the elements are visited in place. A refusal means
    // the list cannot take this length, and size() then tells the length it expects.
    if (!v.resize(j->size())) {
        fault("expected a list of " + std::to_string(v.size()) + " items");
        return;
    }
    const std::string pointer = at();
    for (std::size_t i = 0; i < j->size(); ++i) {
        JsonReader element(Element{}, (*j)[i], pointer_append(pointer, i), m_context);
        // A state list was already turned away by take, so its elements need no further access
        // test. A faulty element does not stop the ones after it.
        v.visit(i, element, Access::Designer);
    }
}

void JsonReader::visit_struct(std::string_view name, StructAccess& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    JsonReader nested(*j, at(), m_context);
    // The constructor has already reported the value that is not an object.
    if (!nested.m_usable)
        return;
    v.visit(nested);
    nested.finish(name.empty() ? std::string_view("this item") : name);
}

void JsonReader::visit(std::string_view name, std::vector<Binding>& v, Access a) {
    const json* j = take(name, a);
    if (!j)
        return;
    if (!j->is_array()) {
        fault("expected a list of bindings");
        return;
    }
    const std::string pointer = at();
    std::vector<Binding> bindings(j->size());
    for (std::size_t i = 0; i < j->size(); ++i)
        read_binding((*j)[i], pointer_append(pointer, i), bindings[i]);
    // The list keeps the length of the data: a binding that could not be read stays in its place,
    // default-constructed.
    v = std::move(bindings);
}

void JsonReader::read_binding(const json& j, const std::string& pointer, Binding& out) {
    if (!j.is_object()) {
        m_context.fault(pointer, R"(expected {"target": PATH, "call": METHOD, "args": [...]})");
        return;
    }
    // A stray key is reported without giving up on the binding, so its other faults are found in
    // the same load.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "call" && key != "args")
            m_context.fault(pointer_append(pointer, key), "unknown key " + quote(key) + " of a binding");

    const auto target = j.find("target");
    if (target == j.end() || !target->is_string()) {
        m_context.fault(pointer_append(pointer, "target"), "expected the target object's path");
        return;
    }
    GameObject* object = m_context.find_object(target->get<std::string>());
    if (!object) {
        m_context.fault(pointer_append(pointer, "target"),
                        "dangling reference " + quote(target->get<std::string>()));
        return;
    }
    const auto call = j.find("call");
    if (call == j.end() || !call->is_string()) {
        m_context.fault(pointer_append(pointer, "call"), "expected the name of a method");
        return;
    }
    const std::string call_name = call->get<std::string>();
    const auto* methods = m_context.methods().find(call_name);
    if (!methods) {
        m_context.fault(pointer_append(pointer, "call"), "unknown method " + quote(call_name));
        return;
    }

    // Stays empty when "args" is absent, which leaves every parameter to its default.
    std::vector<BindingArg> args;
    if (const auto list = j.find("args"); list != j.end()) {
        if (!list->is_array()) {
            m_context.fault(pointer_append(pointer, "args"), "expected a list of arguments");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& arg = (*list)[i];
            int whole = 0;
            float number = 0.0f;
            // The order decides the type. 2 becomes an int, while 2.0 becomes a float and will not
            // fit an int parameter. 3000000000 is too large for int, so it falls through to float.
            if (arg.is_boolean())
                args.emplace_back(arg.get<bool>());
            else if (arg.is_number_integer() && read_int(arg, whole))
                args.emplace_back(whole);
            else if (arg.is_number() && read_float(arg, number))
                args.emplace_back(number);
            else if (arg.is_string())
                args.emplace_back(arg.get<std::string>());
            else {
                m_context.fault(pointer_append(pointer_append(pointer, "args"), i),
                                "expected a bool, a number or a string");
                return;
            }
        }
    }

    // Several methods may share a name. The first that applies to the object and fits the
    // arguments wins, so the order in the registry matters: a float version listed before an int
    // one also takes the argument 2.
    const MethodRegistry::Method* chosen = nullptr;
    bool any_applies = false;
    for (const auto& method : *methods) {
        if (method.applies && !method.applies(*object))
            continue;
        any_applies = true;
        // A fresh copy for each candidate, because a failed fit may leave some arguments
        // converted.
        std::vector<BindingArg> fitted = args;
        if (fit_arguments(fitted, method.parameters)) {
            chosen = &method;
            args = std::move(fitted);
            break;
        }
    }
    // Tells the two failures apart: either the object offers no such method, or it does but the
    // arguments are wrong.
    if (!any_applies) {
        m_context.fault(pointer_append(pointer, "call"),
                        quote(target->get<std::string>()) + " has no component that offers " + call_name);
        return;
    }
    if (!chosen) {
        m_context.fault(pointer_append(pointer, "args"),
                        "arguments do not fit " + signature(call_name, methods->front().parameters));
        return;
    }
    // The only write to out, so a binding that failed at an earlier step is left as the caller
    // made it.
    out = Binding{object, call_name, std::move(args)};
}

} // namespace engine
