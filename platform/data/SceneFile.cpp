/*
 * Turns the JSON of a scene or template into a tree of nodes, then makes objects in a World from
 * that tree as often as asked. Parsing reads the nodes through ParseContext, replaces rig
 * instances with the objects they stand for, and runs SceneFileBuilder in a scratch world, which
 * finds faults in component fields and fills the template table. Building runs the same builder in
 * the caller's world and takes templates from that table. In both runs create comes before
 * apply_settings, because a field may name an object anywhere in the tree. Nodes point into JSON
 * that the SceneFile owns.
 */
#include "platform/data/SceneFile.hpp"

#include "platform/core/World.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/data/ObjectNames.hpp"
#include "platform/data/RigInstance.hpp"

#include <unordered_map>

namespace engine {

using nlohmann::json;

namespace {} // namespace

// The faults of one file: the first `SceneFile::max_listed_faults` go to the caller's list, the rest are
// counted, so a file with a million faults costs a million counts rather than a million lines.
class FileFaults {
public:
    // Keeps references, so the file name and the list must outlive this object. The parser passes
    // the name stored in the SceneFile, which is in its final place by then.
    FileFaults(const std::string& file, DataErrors& errors) : m_file(file), m_errors(errors) {}

    void add(std::string pointer, std::string message,
             DataError::Severity severity = DataError::Severity::fault) {
        // The count rises even when nothing is listed, so that close can work out the remainder.
        // Entry 100 is still listed and entry 101 is not; warnings use up the same places as
        // faults.
        ++m_count;
        if (m_count <= SceneFile::max_listed_faults)
            m_errors.push_back({m_file, std::move(pointer), std::move(message), {}, severity});
    }
    std::size_t count() const { return m_count; }
    // Adds the count of the faults not listed, if any.
    void close() {
        // With 250 entries, 100 are in the list already and this adds one line saying "150 more
        // faults not listed"; at exactly 100 it adds nothing. Call it once, after the last add,
        // since a second call would repeat the line.
        if (m_count > SceneFile::max_listed_faults)
            m_errors.push_back(
                {m_file, "",
                 std::to_string(m_count - SceneFile::max_listed_faults) + " more faults not listed"});
    }

private:
    const std::string& m_file;
    DataErrors& m_errors;
    std::size_t m_count = 0;
};

namespace {

// Reading the file's own structure: faults to the file's list; no references exist yet.
class ParseContext final : public ReadContext {
public:
    // `rig_objects` is the file's own list, so what expand_instance puts there outlives this
    // context.
    ParseContext(FileFaults& faults, const SceneFile::Environment& environment, DataErrors& errors,
                 RigPlaces& places, std::vector<std::shared_ptr<const json>>& rig_objects)
        : m_faults(faults), m_environment(environment), m_errors(errors), m_places(places),
          m_rig_objects(rig_objects) {}

    void fault(std::string pointer, std::string message) override {
        m_faults.add(std::move(pointer), std::move(message));
    }
    // Counts one more object; false (with a fault, once) past the limit of a file.
    bool count_object(const std::string& pointer) {
        // Object 10,000 still passes. Object 10,001 fails and reports the fault; later ones fail
        // silently, because the test for the message matches that one count.
        if (++m_objects <= SceneFile::max_objects)
            return true;
        if (m_objects == SceneFile::max_objects + 1)
            fault(pointer, "the file holds more than " + std::to_string(SceneFile::max_objects) + " objects");
        return false;
    }
    const ProjectSettings& project() const override { return *m_environment.project; }
    GameObject* find_object(std::string_view) override { return nullptr; }
    std::shared_ptr<const Prefab> find_template(std::string_view, std::string& why) override {
        why = "no template belongs here";
        return nullptr;
    }
    const MethodRegistry& methods() const override { return m_environment.methods; }

    // The objects the rig instance `entry` at `pointer` stands for, kept with the file, and the pointer
    // of their list; null after the instance's faults.
    const json* expand_instance(const json& entry, const std::string& pointer, std::string& objects_at) {
        // On a const json, operator[] needs the key to exist, so call this for entries that passed
        // is_rig_instance.
        const json& file = entry["instance"];
        const std::string at = pointer_append(pointer, "instance");
        if (!file.is_string()) {
            fault(at, "expected the rig's file, relative to the assets folder (\"rigs/arena.json\")");
            return nullptr;
        }
        std::string why;
        // The loader may return any kind of Prefab, but a rig must be a SceneFile, whose JSON
        // document can be expanded. A prefab of another kind becomes null here, possibly with no
        // reason in `why`, hence the fallback message below.
        const auto rig = std::dynamic_pointer_cast<const SceneFile>(
            m_environment.templates(file.get<std::string>(), why, m_errors));
        if (!rig) {
            fault(at, why.empty() ? "cannot read rig " + quote(file.get<std::string>()) : why);
            return nullptr;
        }
        // This shared_ptr shares ownership of the rig but points at its document, so holding the
        // document keeps the whole rig alive.
        auto objects = m_places.expand(entry, pointer, std::shared_ptr<const json>(rig, &rig->document()),
                                       file.get<std::string>(), *this);
        if (!objects)
            return nullptr;
        objects_at = m_places.objects_pointer();
        // The caller gets a bare pointer, and nodes will keep addresses inside this JSON. The file
        // takes its share here; without it the settings would dangle once the local pointer is
        // gone.
        m_rig_objects.push_back(objects);
        return objects.get();
    }

private:
    FileFaults& m_faults;
    const SceneFile::Environment& m_environment;
    DataErrors& m_errors;
    RigPlaces& m_places;
    std::vector<std::shared_ptr<const json>>& m_rig_objects;
    std::size_t m_objects = 0;
};

// The first object at `path` among `tops` (the first part of the path names one of them).
GameObject* find_below(const std::vector<GameObject*>& tops, std::string_view path) {
    // "UI/StartPanel/Button" splits into "UI" and "StartPanel/Button". Without a slash, substr
    // takes the whole path as the first part and the rest is empty.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* top : tops) {
        if (top->name() != first)
            continue;
        if (rest.empty())
            return top;
        // A top with the right name but no match below it does not end the search: with two tops
        // named "UI", the second is tried when the first lacks the child.
        if (GameObject* found = top->find_child(rest))
            return found;
    }
    return nullptr;
}

} // namespace

// Builds a file's objects into a world, then sets every component's fields. The dry run at parse time
// reports faults and records the templates it loads; a real build meets no faults.
class SceneFileBuilder final : public ReadContext {
public:
    using ObjectNode = SceneFile::ObjectNode;
    using ComponentNode = SceneFile::ComponentNode;

    // A real build of a checked file.
    SceneFileBuilder(const SceneFile& file, World& world) : m_file(file), m_world(world) {}
    // The dry run: faults to `faults` (a template's own to `errors`), templates loaded through
    // `environment` and kept in `file`.
    SceneFileBuilder(SceneFile& file, World& world, const SceneFile::Environment& environment,
                     FileFaults& faults, DataErrors& errors)
        : m_file(file), m_world(world), m_recording(&file), m_environment(&environment), m_faults(&faults),
          m_errors(&errors) {}

    // Creates the objects of `nodes` (with their trees and components) under `parent`.
    void create(const std::vector<ObjectNode>& nodes, GameObject* parent) {
        // These objects become m_tops, where paths start. For a template they are children of the
        // root that build makes, so the root's own name is no part of a path.
        for (const ObjectNode& node : nodes)
            m_tops.push_back(&create_tree(node, parent));
    }

    // Sets the fields of every component created, in tree order; references resolve among the objects
    // created.
    void apply_settings() {
        // Needs the whole tree to exist, so that a field can name an object that comes later in
        // the file. The nodes must not move between create and this call, since m_pending points
        // into them.
        for (const Pending& pending : m_pending) {
            // Set before reflect, because find_object falls back on this object for paths that
            // match nothing from the top.
            m_owner = &pending.component->game_object();
            JsonReader reader(*pending.node->settings, pending.node->pointer, *this);
            pending.component->reflect(reader);
            // When the key is absent, the flag stays as the factory and reflect left it. A value
            // such as 1 or "true" is a fault and is not converted.
            if (const json* enabled = reader.take_extra("enabled")) {
                if (enabled->is_boolean())
                    pending.component->set_enabled(enabled->get<bool>());
                else
                    fault(pointer_append(pending.node->pointer, "enabled"), "expected true or false");
            }
            reader.finish(pending.node->type);
        }
        m_owner = nullptr;
    }

    // Checks the rules against the objects built; each broken rule is a fault at its object's pointer.
    void check(const FileRules& rules, std::string_view relative) {
        // The report turns an object into its pointer through m_pointers, which the dry run alone
        // fills, so this check belongs to the dry run.
        Report report(*this);
        for (const FileRule* rule : rules.for_file(relative, m_tops))
            (*rule)(m_tops, report);
    }

    void fault(std::string pointer, std::string message) override {
        if (m_faults)
            m_faults->add(std::move(pointer), std::move(message));
        else // a checked file should never get here; say so rather than hide it
            m_world.log().line(m_file.m_file + ": " + pointer + ": " + message + " (while building)");
    }
    const ProjectSettings& project() const override { return *m_file.m_project; }
    const MethodRegistry& methods() const override { return *m_file.m_methods; }

    // Paths from the top win: if "Arrow" names both a top and a child of the owner, the top is
    // returned. Outside apply_settings there is no owner and the second search is skipped.
    GameObject* find_object(std::string_view path) override {
        if (GameObject* found = find_below(m_tops, path))
            return found;
        return m_owner ? m_owner->find_child(path) : nullptr;
    }

    std::shared_ptr<const Prefab> find_template(std::string_view file, std::string& why) override {
        // Looking in the table first means a template named ten times is loaded once. A failed
        // load is not stored, so the next mention of that name asks the loader again.
        if (const auto known = m_file.m_templates.find(file); known != m_file.m_templates.end())
            return known->second;
        // A real build has no loader and sees the file as const, so it can neither fetch a
        // template nor record one.
        if (!m_recording) {
            why = "template " + quote(file) + " was not loaded with its file";
            return nullptr;
        }
        auto prefab = m_environment->templates(file, why, *m_errors);
        if (prefab)
            m_recording->m_templates.emplace(std::string(file), prefab);
        return prefab;
    }

private:
    // Pairs a created component with the node that holds its settings. The node is borrowed from
    // the file, not copied.
    struct Pending {
        Component* component;
        const ComponentNode* node;
    };

    // Lets rules report without seeing the builder: the method called decides the severity, and
    // rule_says finds the pointer.
    class Report final : public RuleReport {
    public:
        explicit Report(SceneFileBuilder& builder) : m_builder(builder) {}
        void fault(const GameObject* object, std::string message) override {
            m_builder.rule_says(object, std::move(message), DataError::Severity::fault);
        }
        void warn(const GameObject* object, std::string message) override {
            m_builder.rule_says(object, std::move(message), DataError::Severity::warning);
        }
        const ProjectSettings& project() const override { return m_builder.project(); }

    private:
        SceneFileBuilder& m_builder;
    };

    void rule_says(const GameObject* object, std::string message, DataError::Severity severity) {
        // Null, or an object the dry run did not create from a node, is not in the map and gives
        // an empty pointer, which in JSON Pointer terms means the whole document.
        const auto found = m_pointers.find(object);
        if (m_faults)
            m_faults->add(found == m_pointers.end() ? std::string() : *found->second, std::move(message),
                          severity);
    }

    // Goes depth first, and queues an object's own components before those of its children;
    // apply_settings later follows that order.
    GameObject& create_tree(const ObjectNode& node, GameObject* parent) {
        GameObject& object = m_world.create_object(node.name, parent);
        // Stores the address of the node's pointer string, not a copy. This holds because the node
        // tree is complete before the dry run starts.
        if (m_recording)
            m_pointers.emplace(&object, &node.pointer);
        object.set_tag(node.tag);
        object.set_layer(node.layer);
        object.set_presentation(node.presentation);
        Transform& transform = object.transform();
        transform.set_local_position(node.position);
        transform.set_local_euler_angles(node.euler);
        transform.set_local_scale(node.scale);
        // Skipping an empty factory lets the dry run go on and find faults in the other
        // components. In a file kept with its faults, the skipped components are missing from the
        // built objects.
        for (const ComponentNode& component : node.components)
            if (component.factory) // unknown types were reported at parse
                m_pending.push_back({&component.factory(object), &component});
        for (const ObjectNode& child : node.children)
            create_tree(child, &object);
        if (!node.active)
            object.set_active(false);
        return object;
    }

    const SceneFile& m_file;
    World& m_world;
    // This and the next three are set for the dry run and null in a real build. m_recording is the
    // same file as m_file, but not const, so that templates can be stored in it.
    SceneFile* m_recording = nullptr;
    const SceneFile::Environment* m_environment = nullptr;
    FileFaults* m_faults = nullptr;
    DataErrors* m_errors = nullptr;
    std::vector<GameObject*> m_tops;
    std::vector<Pending> m_pending;
    GameObject* m_owner = nullptr;                                        // whose fields are being set
    std::unordered_map<const GameObject*, const std::string*> m_pointers; // the dry run's objects' nodes
};

namespace {

// Declared ahead because objects hold lists and lists hold objects, so the two functions call each
// other. The node type is deduced, since ObjectNode is private to SceneFile and cannot be named
// here.
void parse_object(const json& value, std::string pointer, int depth,
                  SceneFile::Environment const& environment, ParseContext& context, auto& node);

// Reads the entries of an "objects" or "children" list into `out`.
template <class Node>
void parse_objects(const json& list, const std::string& pointer, int depth,
                   const SceneFile::Environment& environment, ParseContext& context, std::vector<Node>& out) {
    if (!list.is_array()) {
        context.fault(pointer, "expected a list of objects");
        return;
    }
    // The top list has depth 1 and each "children" list adds one, so a list at depth 64 is read
    // and one at 65 is a fault. A rig's list adds one too, which also bounds instances nested
    // inside rigs.
    if (depth > SceneFile::max_depth) {
        context.fault(pointer,
                      "objects nest deeper than " + std::to_string(SceneFile::max_depth) + " levels");
        return;
    }
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = pointer_append(pointer, i);
        if (is_rig_instance(list[i])) {
            std::string objects_at;
            // The rig's objects go into the same `out`, as siblings of the entries around the
            // instance: an object, an instance of three and another object give five nodes. The
            // instance itself is not counted, but its objects are. Null means a fault was
            // reported, and the remaining entries are still read.
            if (const json* objects = context.expand_instance(list[i], at, objects_at))
                parse_objects(*objects, objects_at, depth + 1, environment, context, out);
            continue;
        }
        // Past the limit the rest of this list is dropped. Outer lists go on to their next entry,
        // where the count fails again without a second message.
        if (!context.count_object(at))
            return;
        parse_object(list[i], at, depth, environment, context, out.emplace_back());
    }
}

void parse_object(const json& value, std::string pointer, int depth,
                  const SceneFile::Environment& environment, ParseContext& context, auto& node) {
    // Set before the early return, so that even a node left with its defaults can say where it
    // came from.
    node.pointer = pointer;
    JsonReader reader(value, pointer, context);
    if (!value.is_object())
        return;
    reader.field("name", node.name);
    // find_below would split "A/B" and look for a top named "A", so no path could reach an object
    // with that name.
    if (node.name.find('/') != std::string::npos)
        context.fault(pointer_append(pointer, "name"), "an object's name cannot hold '/' (paths use it)");
    reader.field("tag", node.tag);
    // The test also runs when the file gives no tag; it then checks the default one.
    if (!environment.project->has_tag(node.tag))
        context.fault(pointer_append(pointer, "tag"),
                      "unknown tag " + quote(node.tag) + " (not in project.json)" +
                          did_you_mean(node.tag, environment.project->tag_names()));
    reader.field("active", node.active);
    reader.field("presentation", node.presentation);
    reader.field("position", node.position);
    reader.field("euler", node.euler);
    reader.field("scale", node.scale);

    // Read apart from the plain fields because a layer may be a name or a number. After a fault
    // the node keeps layer 0.
    if (const json* layer = reader.take_extra("layer")) {
        const std::string at = pointer_append(pointer, "layer");
        if (layer->is_string()) {
            if (const auto index = environment.project->layer_index(layer->get<std::string>()))
                node.layer = *index;
            else
                context.fault(
                    at, "unknown layer " + quote(layer->get<std::string>()) +
                            did_you_mean(layer->get<std::string>(), environment.project->layer_names()));
        } else if (layer->is_number_integer() && layer->get<std::int64_t>() >= 0 &&
                   layer->get<std::int64_t>() < layer_count) {
            // The range was tested on the 64-bit value, so narrowing loses nothing. Read straight
            // into an int, 4294967299 would have become 3 and passed.
            node.layer = layer->get<int>();
        } else {
            context.fault(at, "expected a layer name or a number 0..31");
        }
    }

    if (const json* components = reader.take_extra("components")) {
        const std::string at = pointer_append(pointer, "components");
        if (!components->is_object()) {
            context.fault(at, "expected an object of components by type name");
        } else {
            for (const auto& [type, settings] : components->items()) {
                // The node is added before its type is looked up, so an unknown type leaves an
                // entry with an empty factory.
                auto& component = node.components.emplace_back();
                component.type = type;
                component.pointer = pointer_append(at, type);
                // An address inside the document or an expanded rig list, so neither may change
                // once nodes exist.
                component.settings = &settings;
                if (const auto* factory = environment.components.find(type))
                    component.factory = *factory;
                else
                    context.fault(component.pointer, "unknown component " + quote(type) +
                                                         did_you_mean(type, environment.components.names()));
            }
        }
    }

    if (const json* children = reader.take_extra("children"))
        parse_objects(*children, pointer_append(pointer, "children"), depth + 1, environment, context,
                      node.children);
    reader.finish("an object");
}

// Tells this file's faults from `first` on in the file's terms (those of templates it names have theirs):
// a pointer into a rig as the instance and the place inside it, and the object names of the pointer.
void name_objects(const json& document, const std::string& file, const RigPlaces& places, DataErrors& errors,
                  std::size_t first) {
    for (std::size_t i = first; i < errors.size(); ++i)
        if (errors[i].file == file && errors[i].object.empty()) {
            // Must come before the name lookup, which uses the pointer as this leaves it. The
            // document is the JSON as written and does not hold a rig's expanded objects.
            places.place(errors[i]);
            errors[i].object = object_names_at(document, errors[i].pointer);
        }
}

// Looks at entries of any file from `first` on, so a fault reported by a template while this file
// is parsed counts against this file too.
bool faults_from(const DataErrors& errors, std::size_t first) {
    for (std::size_t i = first; i < errors.size(); ++i)
        if (!errors[i].is_warning())
            return true;
    return false;
}

} // namespace

std::shared_ptr<const SceneFile> SceneFile::parse(std::string_view text, std::string file,
                                                  const Environment& environment, DataErrors& errors) {
    // The caller's list may already hold entries of other files; the tests below start here so
    // that those cannot fail this one.
    const std::size_t faults_before = errors.size();
    // Uses new because make_shared cannot reach the private constructor.
    std::shared_ptr<SceneFile> scene(new SceneFile());
    scene->m_file = std::move(file);
    scene->m_project = environment.project;
    scene->m_methods = &environment.methods;
    auto document = parse_json(text, scene->m_file, errors);
    if (!document)
        return nullptr;
    // The document takes its final place before any node is read, because nodes keep addresses
    // inside it.
    scene->m_document = std::move(*document);

    FileFaults faults(scene->m_file, errors);
    RigPlaces places;
    ParseContext context(faults, environment, errors, places, scene->m_rig_objects);
    const json& root = scene->m_document;
    JsonReader reader(root, "", context);
    if (!root.is_object())
        return nullptr;
    // A file "scenes/level_07.json" is called "level_07" unless its "name" field says otherwise.
    scene->m_name = std::filesystem::path(scene->m_file).stem().string();
    reader.field("name", scene->m_name);
    if (const json* objects = reader.take_extra("objects"))
        parse_objects(*objects, "/objects", 1, environment, context, scene->m_objects);
    reader.finish("a scene file");

    // The dry run, in a private world where nothing wakes: the tree hangs under an inactive holder.
    {
        World scratch;
        scratch.log().set_echo(false);
        GameObject& holder = scratch.create_object("dry run");
        holder.set_active(false);
        SceneFileBuilder builder(*scene, scratch, environment, faults, errors);
        // Runs even when reading found faults, so that one parse reports faults of structure and
        // of component fields together.
        builder.create(scene->m_objects, &holder);
        builder.apply_settings();
        // Rules look at finished objects, so a fault in reading or in the settings keeps them from
        // running. Warnings do not.
        if (!faults_from(errors, faults_before) && environment.rules)
            builder.check(*environment.rules, environment.relative);
    }
    faults.close();
    // Waits until the list is complete, so that faults from the dry run and the rules get object
    // names as well.
    name_objects(scene->m_document, scene->m_file, places, errors, faults_before);
    if (faults_from(errors, faults_before) && !environment.keep_with_faults)
        return nullptr;
    return scene;
}

GameObject& SceneFile::build(World& world, GameObject* parent) const {
    GameObject* root = nullptr;
    // The callback must have run by the time this call returns, because `root` is dereferenced
    // below. Settings are applied inside it, so the tree is complete when it ends.
    world.build_then_wake([&] {
        root = &world.create_object(m_name, parent);
        SceneFileBuilder builder(*this, world);
        builder.create(m_objects, root);
        builder.apply_settings();
    });
    return *root;
}

void SceneFile::build(World& world) const {
    world.build_then_wake([&] {
        SceneFileBuilder builder(*this, world);
        // No object is made for the file itself, so m_name plays no part here.
        builder.create(m_objects, nullptr);
        builder.apply_settings();
    });
}

} // namespace engine
