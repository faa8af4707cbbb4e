/*
 * Loads the project settings from JSON, answers questions about tags and layers, and hands the
 * settings to a world. `parse` makes two passes over one document: reflection fills the tags, time
 * and UI values, then the physics reader fills the physics section together with the layer names.
 * Faults of both passes end in the caller's list, and the settings are returned even when there
 * were some, so the caller must look at that list to know whether the text was good.
 */
#include "platform/data/ProjectSettings.hpp"

#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/physics/Physics.hpp"

#include <algorithm>

namespace engine {

namespace {

// The project file holds no references, templates or bindings; faults go to the caller's list.
class ProjectContext final : public ReadContext {
public:
    // Keeps references only: the file name, the error list and the settings being filled must
    // outlive the context.
    ProjectContext(const std::string& file, DataErrors& errors, const ProjectSettings& project)
        : m_file(file), m_errors(errors), m_project(project) {}

    void fault(std::string pointer, std::string message) override {
        m_errors.push_back({m_file, std::move(pointer), std::move(message)});
    }
    const ProjectSettings& project() const override { return m_project; }
    GameObject* find_object(std::string_view) override { return nullptr; }
    std::shared_ptr<const Prefab> find_template(std::string_view, std::string& why) override {
        why = "the project file names no templates";
        return nullptr;
    }
    const MethodRegistry& methods() const override { return m_methods; }

private:
    const std::string& m_file;
    DataErrors& m_errors;
    const ProjectSettings& m_project;
    MethodRegistry m_methods;
};

} // namespace

void ProjectSettings::TimeSettings::reflect(Reflector& r) {
    r.field("maximumDelta", maximum_delta);
    r.field("targetFrameRate", target_frame_rate);
}

void ProjectSettings::UiSettings::reflect(Reflector& r) {
    r.field("referenceResolution", reference_resolution);
}

void ProjectSettings::reflect(Reflector& r) {
    // "layers" and "physics" are not reflected here, which is why `parse` takes them from the
    // reader by hand.
    r.field("tags", tags);
    r.field("time", time);
    r.field("ui", ui);
}

std::optional<int> ProjectSettings::layer_index(std::string_view name) const {
    return physics.layers.find(name);
}

std::string_view ProjectSettings::layer_name(int layer) const {
    return physics.layers.name(layer);
}

bool ProjectSettings::has_tag(std::string_view tag) const {
    // "Untagged" is accepted although it isn't stored in `tags`.
    return tag == untagged || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The views point into this object's strings, so they hold only until `tags` changes or the
// settings go away.
std::vector<std::string_view> ProjectSettings::tag_names() const {
    std::vector<std::string_view> names{untagged};
    names.insert(names.end(), tags.begin(), tags.end());
    return names;
}

std::vector<std::string_view> ProjectSettings::layer_names() const {
    std::vector<std::string_view> names;
    // Unnamed layers are skipped, so a position in the result is not a layer number.
    for (int layer = 0; layer < layer_count; ++layer)
        if (const std::string_view name = layer_name(layer); !name.empty())
            names.push_back(name);
    return names;
}

void ProjectSettings::apply(World& world) const {
    world.set_maximum_delta(time.maximum_delta);
    world.set_target_frame_rate(time.target_frame_rate);
    world.system<Physics>().configure(physics);
}

ProjectSettings ProjectSettings::parse(std::string_view text, const std::string& file, DataErrors& errors) {
    ProjectSettings settings;
    auto document = parse_json(text, file, errors);
    // Without a document the result is all defaults, and `errors` holds the reason.
    if (!document)
        return settings;
    ProjectContext context(file, errors, settings);
    JsonReader reader(*document, "", context);
    settings.reflect(reader);
    // The physics reader checks these two itself, faults and all.
    reader.take_extra("layers");
    reader.take_extra("physics");
    // Comes after reflection and both take_extra calls, once the known keys have been claimed.
    reader.finish("the project");

    std::vector<std::string> physics_faults;
    // The physics reader is given only an object; for a document of another type the physics
    // settings keep their defaults.
    if (document->is_object())
        read_physics_settings(*document, settings.physics, physics_faults);
    for (const std::string& fault : physics_faults) {
        // Physics faults arrive as one text and are split at the first ": ", so "/physics/gravity:
        // expected a list" gives the pointer "/physics/gravity" and the message "expected a list".
        const std::size_t colon = fault.find(": ");
        errors.push_back(
            {file, fault.substr(0, colon), colon == std::string::npos ? fault : fault.substr(colon + 2)});
    }

    // Checked after reading, so a file without this key passes with the default of a third of a
    // second.
    if (settings.time.maximum_delta <= 0.0f)
        errors.push_back({file, "/time/maximumDelta", "must be above 0"});
    return settings;
}

} // namespace engine
