/*
 * Replaces an instance entry by a copy of a rig's objects with the entry's overrides applied, and
 * later turns errors about those objects back into places in the files. RigPlaces::expand finds
 * the overridden objects by their paths of names, and an Override patches each one, recording as
 * aliases where the values it sets came from. The aliases and rig documents stay in RigPlaces for
 * place(), so expand has to run first on the same object. Pointers into a rig contain `rig_mark`,
 * by which place() knows that an error needs rewriting.
 */
#include "platform/data/RigInstance.hpp"

#include "platform/core/Excerpt.hpp"
#include "platform/data/ObjectNames.hpp"
#include "platform/data/ReadContext.hpp"

#include <array>
#include <functional>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// Between the parts of a pointer that leads through an instance into a rig: the instance's pointer, the
// rig's file, the pointer inside the rig. A '~' in a pointer is always escaped ("~0", "~1"), so "~>"
// never occurs in one.
constexpr std::string_view rig_mark = "~>";

// An override replaces these outright. Any other key except "children" and "components" is taken
// for a component's type name, so an object field missing here would land among the components.
constexpr std::array<std::string_view, 7> object_fields{"name",     "tag",   "layer", "active",
                                                        "position", "euler", "scale"};
constexpr std::array<std::string_view, 3> instance_fields{"instance", "name", "overrides"};

// A rig file's path with its '~' escaped, so that it holds no `rig_mark`.
std::string escape_file(std::string_view file) {
    std::string out;
    for (const char c : file)
        out += c == '~' ? std::string("~0") : std::string(1, c);
    return out;
}

// Undoes escape_file, turning "a~0b" into "a~b"; place() needs the plain path because m_rigs is
// keyed by it.
std::string unescape_file(std::string_view file) {
    std::string out;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '~' && i + 1 < file.size() && file[i + 1] == '0')
            ++i;
        out += file[i];
    }
    return out;
}

bool is_object_field(std::string_view key) {
    for (const std::string_view field : object_fields)
        if (key == field)
            return true;
    return false;
}

// find_by_names and name_paths both take names from here, so an object without a string name is
// found, and suggested, as "GameObject".
std::string name_of(const json& object) {
    const json* name = object.is_object() && object.contains("name") ? &object["name"] : nullptr;
    return name && name->is_string() ? name->get<std::string>() : std::string("GameObject");
}

struct Found {
    json* object = nullptr;
    std::string pointer; // inside the rig, from its root
};

// The object at the path of names `path` among `list` (whose pointer is `pointer`): the first whose
// name matches each part.
Found find_by_names(json& list, const std::string& pointer, std::string_view path) {
    if (!list.is_array())
        return {};
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (std::size_t i = 0; i < list.size(); ++i) {
        json& entry = list[i];
        if (!entry.is_object() || name_of(entry) != first)
            continue;
        const std::string at = pointer_append(pointer, i);
        if (slash == std::string_view::npos)
            return {&entry, at};
        // A match whose children lack the rest of the path does not end the search: with two
        // objects named "Wall", "Wall/Lamp" may be found under the second.
        if (entry.contains("children"))
            if (Found found =
                    find_by_names(entry["children"], pointer_append(at, "children"), path.substr(slash + 1));
                found.object)
                return found;
    }
    return {};
}

void name_paths(const json& list, const std::string& prefix, std::vector<std::string>& out) {
    if (!list.is_array())
        return;
    for (const json& entry : list) {
        if (!entry.is_object())
            continue;
        const std::string path = prefix + name_of(entry);
        out.push_back(path);
        if (entry.contains("children"))
            name_paths(entry["children"], path + "/", out);
    }
}

} // namespace

bool is_rig_instance(const json& entry) {
    return entry.is_object() && entry.contains("instance");
}

void RigPlaces::alias(std::string in_rig, std::string in_file) {
    m_aliases.insert_or_assign(std::move(in_rig), std::move(in_file));
}

namespace {

// Applies one override to an object of the rig (a copy), recording where each value it sets came from.
class Override {
public:
    Override(ReadContext& context, std::function<void(std::string, std::string)> alias)
        : m_context(context), m_alias(std::move(alias)) {}

    // `from` is the override's pointer in the file and `to` the object's pointer inside the rig;
    // both grow step by step, so an alias pairs a value's place with its source. A bad key is
    // reported and passed over, and the remaining keys are still applied.
    void apply(json& object, const json& patch, const std::string& from, const std::string& to,
               std::string_view path) {
        if (!patch.is_object()) {
            m_context.fault(from, "expected an object of the fields and components to change");
            return;
        }
        for (const auto& [key, value] : patch.items()) {
            const std::string key_from = pointer_append(from, key);
            if (is_object_field(key)) {
                object[key] = value;
                m_alias(pointer_append(to, key), key_from);
            } else if (key == "children") {
                // Refusing this also keeps the objects that expand has already found in place,
                // since no override can replace a list holding them.
                m_context.fault(key_from,
                                "an override cannot replace children: name a child by its path (\"" +
                                    excerpt(path, name_bytes) + "/Child\")");
            } else if (key == "components") {
                if (!value.is_object()) {
                    m_context.fault(key_from, "expected an object of components by type name");
                    continue;
                }
                for (const auto& [type, fields] : value.items())
                    component(object, type, fields, pointer_append(key_from, type), to);
            } else {
                // This short form has no "components" step in the file, though the value is stored
                // under one. component() adds the step to `to` alone, so the alias of
                // .../components/MeshRenderer leads to .../Pitch/MeshRenderer.
                component(object, key, value, key_from, to);
            }
        }
    }

private:
    void component(json& object, const std::string& type, const json& fields, const std::string& from,
                   const std::string& to) {
        json& components = object["components"];
        if (!components.is_object())
            components = json::object();
        const std::string at = pointer_append(pointer_append(to, "components"), type);
        // A removal records no alias, as no value is left for an error to point at.
        if (fields.is_null()) {
            components.erase(type);
        } else if (!components.contains(type)) {
            // One alias at the top is enough, since place() also matches pointers below an aliased
            // one.
            components[type] = fields;
            m_alias(at, from);
        } else {
            merge(components[type], fields, from, at);
        }
    }

    // A merge patch: objects merge key by key, null removes, anything else replaces.
    void merge(json& target, const json& patch, const std::string& from, const std::string& to) {
        // Arrays count as plain values here: a patch for "materials" replaces the rig's whole
        // list, not single elements.
        if (!patch.is_object() || !target.is_object()) {
            target = patch;
            m_alias(to, from);
            return;
        }
        for (const auto& [key, value] : patch.items()) {
            if (value.is_null())
                target.erase(key);
            else if (target.contains(key))
                merge(target[key], value, pointer_append(from, key), pointer_append(to, key));
            else {
                target[key] = value;
                m_alias(pointer_append(to, key), pointer_append(from, key));
            }
        }
    }

    ReadContext& m_context;
    std::function<void(std::string, std::string)> m_alias;
};

} // namespace

// Returns null in two cases: "overrides" is not an object, or a path names no object. Other
// faults, such as an unknown field or a bad patch, are reported to `context` while the objects are
// still returned.
std::shared_ptr<const json> RigPlaces::expand(const json& entry, const std::string& pointer,
                                              std::shared_ptr<const json> rig, const std::string& file,
                                              ReadContext& context) {
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const std::string_view field : instance_fields)
            known = known || key == field;
        if (!known)
            context.fault(pointer_append(pointer, key),
                          "unknown field " + quote(key) +
                              " of an instance (it takes instance, name, overrides)" +
                              did_you_mean(key, std::span<const std::string_view>(instance_fields)));
    }
    if (entry.contains("name") && !entry["name"].is_string())
        context.fault(pointer_append(pointer, "name"), "expected a string");

    // An entry at /objects/0 gives "/objects/0~>rigs/arena.json~>". For an entry that itself came
    // from a rig, `pointer` already holds such a chain and this one is added to its end.
    const std::string prefix = pointer + std::string(rig_mark) + escape_file(file) + std::string(rig_mark);
    // The next call overwrites this, so it has to be read before another entry is expanded.
    m_objects_pointer = prefix + "/objects";
    m_rigs.emplace(file, rig);
    // A deep copy, because the rig is shared and one instance's overrides must not show in
    // another. A rig without "objects" counts as an empty list.
    auto objects = std::make_shared<json>(rig->contains("objects") ? (*rig)["objects"] : json::array());

    if (!entry.contains("overrides"))
        return objects;
    const std::string overrides_at = pointer_append(pointer, "overrides");
    const json& overrides = entry["overrides"];
    if (!overrides.is_object()) {
        context.fault(overrides_at, "expected an object of overrides by the path of names of a rig's object");
        return nullptr;
    }
    // Every path is found before any override changes a name.
    struct Target {
        Found found;
        std::string path;
        const json* patch;
    };
    std::vector<Target> targets;
    bool all_found = true;
    for (const auto& [path, patch] : overrides.items()) {
        Found found = find_by_names(*objects, m_objects_pointer, path);
        if (!found.object) {
            std::vector<std::string> known;
            name_paths(*objects, "", known);
            context.fault(pointer_append(overrides_at, path),
                          "no object " + quote(path) + " in " + quote(file) + did_you_mean(path, known));
            all_found = false;
            continue;
        }
        targets.push_back({found, path, &patch});
    }
    Override override(context, [this](std::string in_rig, std::string in_file) {
        alias(std::move(in_rig), std::move(in_file));
    });
    for (const Target& target : targets)
        override.apply(*target.found.object, *target.patch, pointer_append(overrides_at, target.path),
                       target.found.pointer, target.path);
    // Even with a path missing, the overrides that were found have been applied, so their faults
    // are reported as well; the changed copy is then dropped.
    return all_found ? objects : nullptr;
}

// First swaps in aliases for as long as one fits, then splits what is left of the chain into
// readable places. With an alias for a material list, ".../MeshRenderer/materials/0/color" in the
// rig becomes "/objects/0/overrides/Pitch/MeshRenderer/materials/0/color".
void RigPlaces::place(DataError& error) const {
    // A value an override set: the override's own pointer (which may itself lead into a rig, when the
    // instance lies inside one). Each step leaves a shorter chain of rigs, so this ends.
    for (int step = 0; step < 64 && error.pointer.find(rig_mark) != std::string::npos; ++step) {
        const std::string& pointer = error.pointer;
        auto best = m_aliases.end();
        for (auto it = m_aliases.begin(); it != m_aliases.end(); ++it) {
            const std::string& key = it->first;
            // The longest key wins, being the override nearest the value. The '/' test ends the
            // match at a whole step, so a key ending in "/Mesh" does not catch "/MeshRenderer".
            if (pointer.starts_with(key) && (pointer.size() == key.size() || pointer[key.size()] == '/') &&
                (best == m_aliases.end() || key.size() > best->first.size()))
                best = it;
        }
        if (best == m_aliases.end())
            break;
        error.pointer = best->second + pointer.substr(best->first.size());
    }
    const std::size_t mark = error.pointer.find(rig_mark);
    if (mark == std::string::npos)
        return;
    // "/objects/0~>rigs/arena.json~>/objects/3/...": the instance, then a file and a pointer per rig.
    std::vector<std::string> parts;
    std::size_t from = mark + rig_mark.size();
    while (true) {
        const std::size_t next = error.pointer.find(rig_mark, from);
        parts.push_back(
            error.pointer.substr(from, next == std::string::npos ? std::string::npos : next - from));
        if (next == std::string::npos)
            break;
        from = next + rig_mark.size();
    }
    std::string inside;
    // Files and pointers alternate, so i steps by two. A nested rig adds another pair, and the
    // places are joined from the outer rig to the inner.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string file = unescape_file(parts[i]);
        const std::string& at = parts[i + 1];
        if (!inside.empty())
            inside += ": ";
        inside += file + ": " + (at.empty() ? std::string("/") : at);
        // Names come from the rig's own document, not the copy with overrides, so a renamed object
        // is told by its name in the rig.
        if (const auto rig = m_rigs.find(file); rig != m_rigs.end())
            if (const std::string names = object_names_at(*rig->second, at); !names.empty())
                inside += " (" + names + ")";
    }
    error.inside = inside;
    // Cut only after the parts were taken from it; what remains is the instance's own pointer.
    error.pointer.resize(mark);
    error.object.clear();
}

} // namespace engine
