#pragma once
// The assets folder: project settings, scenes and templates, each file parsed and checked once and then
// shared. Names that come from data (a scene name, a template file) are kept inside the folder: a scene
// is a plain name, a template a relative path without "..".
//
//   Assets assets("assets", component_registry(), method_registry());
//   assets.load_project(errors);
//   assets.attach(world);                      // time settings, and scene loads by name
//   world.load_scene("demo");                  // assets/scenes/demo.json
//
// An Assets must outlive the worlds attached to it.

#include "platform/core/World.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/ProjectSettings.hpp"
#include "platform/data/SceneFile.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    static constexpr std::string_view project_file = "project.json";

    Assets(std::filesystem::path root, const ComponentRegistry& components, const MethodRegistry& methods,
           const FileRules& rules = file_rules());

    const std::filesystem::path& root() const { return m_root; }

    // Reads project.json from the folder; without one the defaults hold. False after adding its faults.
    // Forgets the files loaded so far, since they were checked against the old settings.
    bool load_project(DataErrors& errors);
    const ProjectSettings& project() const { return *m_project; }

    // scenes/NAME.json. Null after adding the faults (of the scene and of its templates) to `errors`.
    std::shared_ptr<const SceneFile> load_scene(std::string_view name, DataErrors& errors);
    // A scene or template file by its path relative to the folder ("levels/level_01.json").
    std::shared_ptr<const SceneFile> load_template(std::string_view file, DataErrors& errors);
    // A file anywhere (`--scene FILE`, `rebound validate PATH`); its templates still come from the folder.
    std::shared_ptr<const SceneFile> load_file(const std::filesystem::path& path, DataErrors& errors);
    // A file read to be looked at (the level viewer): as load_file reads it, but kept with its faults
    // wherever its JSON can be read, so what it holds can still be drawn. Never kept for a later load.
    std::shared_ptr<const SceneFile> load_draft(const std::filesystem::path& path, DataErrors& errors);

    // The names of the scenes in scenes/, in name order.
    std::vector<std::string> scene_names() const;

    // The path relative to the folder of a file inside it; nullopt for one outside it.
    std::optional<std::string> relative_path(const std::filesystem::path& path) const;

    // Applies the project's time settings and makes the world load scenes by name from the folder,
    // reporting faults to its log. `scene_file` (from the command line) loads by that exact name too.
    void attach(World& world, std::string scene_file = {});

    // Why a name from data cannot be a scene name or a template path; nullopt when it can.
    static std::optional<std::string> bad_scene_name(std::string_view name);
    static std::optional<std::string> bad_template_path(std::string_view file);

private:
    struct Entry {
        std::shared_ptr<const SceneFile> file; // null when it has faults
        DataErrors errors;
    };

    SceneFile::Environment environment();
    std::shared_ptr<const Prefab> find_template(std::string_view file, std::string& why, DataErrors& errors);
    const Entry& load_cached(const std::string& relative);

    std::filesystem::path m_root;
    const ComponentRegistry& m_components;
    const MethodRegistry& m_methods;
    const FileRules& m_rules;
    std::shared_ptr<const ProjectSettings> m_project;
    std::map<std::string, Entry, std::less<>> m_files; // by path relative to the folder
    std::set<std::string, std::less<>> m_loading;      // files being parsed now, to catch cycles
};

} // namespace engine
