#include "platform/data/ProjectSettings.hpp"

#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/data/JsonText.hpp"

#include <algorithm>

namespace engine {

namespace {

// The project file holds no references, templates or bindings; faults go to the caller's list.
class ProjectContext final : public ReadContext {
public:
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
    r.field("layers", layers);
    r.field("tags", tags);
    r.field("time", time);
    r.field("ui", ui);
}

std::optional<int> ProjectSettings::layer_index(std::string_view name) const {
    if (name.empty())
        return std::nullopt;
    for (int layer = 0; layer < layer_count; ++layer)
        if (layer_name(layer) == name)
            return layer;
    return std::nullopt;
}

std::string_view ProjectSettings::layer_name(int layer) const {
    static constexpr std::array<std::string_view, 6> built_in{"Default", "TransparentFX", "Ignore Raycast",
                                                              "",        "Water",         "UI"};
    if (layer < 0 || layer >= layer_count)
        return {};
    const auto index = static_cast<std::size_t>(layer);
    if (index < layers.size())
        return layers[index];
    return index < built_in.size() ? built_in[index] : std::string_view{};
}

bool ProjectSettings::has_tag(std::string_view tag) const {
    return tag == untagged || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ProjectSettings::apply(World& world) const {
    world.set_maximum_delta(time.maximum_delta);
    world.set_target_frame_rate(time.target_frame_rate);
}

ProjectSettings ProjectSettings::parse(std::string_view text, const std::string& file, DataErrors& errors) {
    ProjectSettings settings;
    auto document = parse_json(text, file, errors);
    if (!document)
        return settings;
    settings.document = *document;
    ProjectContext context(file, errors, settings);
    JsonReader reader(*document, "", context);
    settings.reflect(reader);
    reader.take_extra("physics"); // the physics layer's own reader checks it
    reader.finish("the project");

    if (settings.layers.size() > layer_count)
        errors.push_back({file, "/layers", "at most 32 layers"});
    if (settings.layers.size() <= layer_count)
        for (int i = 0; i < layer_count; ++i)
            for (int j = 0; j < i; ++j)
                if (const std::string_view name = settings.layer_name(i);
                    !name.empty() && name == settings.layer_name(j))
                    errors.push_back({file, pointer_append("/layers", static_cast<std::size_t>(i)),
                                      "layer name " + quote(name) + " is also layer " + std::to_string(j)});
    if (settings.time.maximum_delta <= 0.0f)
        errors.push_back({file, "/time/maximumDelta", "must be above 0"});
    return settings;
}

} // namespace engine
