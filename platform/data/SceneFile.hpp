#pragma once
// A scene or template file: a tree of objects with their components and settings.
//
//   { "name": "level_07",
//     "objects": [ { "name": "Ball", "tag": "Ball", "layer": "Ball", "position": [0, 0, -4],
//                    "euler": [0, 0, 0], "scale": [1, 1, 1], "active": true,
//                    "components": { "Ball": { "speed": 12, "arrow": "Ball/Arrow" } },
//                    "children": [ { "name": "Arrow", "active": false } ] } ] }
//
// A file is parsed and checked once, then built any number of times. Parsing runs a dry build in a
// private world, so every fault a build could meet (unknown component or field, wrong type, dangling
// reference, unknown layer or tag, missing template) is found and reported up front; a file with any
// fault is not returned, and a file that is returned always builds.
//
// References name an object by its path from the file's root ("UI/StartPanel/Button", the first part
// being an entry of "objects"); a path that matches nothing there is tried below the referring object
// ("Arrow" from the Ball). Each build resolves them to that build's own objects, so the copies of a
// template point into themselves. Templates named by file are loaded through the environment (once, and
// shared) when the file is parsed.
//
// As a scene, each entry of "objects" becomes a root. As a template, the build is one root named after
// the file's "name", holding the entries of "objects" as children.
//
// An entry may be an instance of a rig, a template file of shared objects, which stands for the rig's
// objects with the instance's overrides (see RigInstance.hpp). A rule may warn as well as fault: a file
// with warnings alone is returned, its warnings added to `errors` as the faults would be.

#include "platform/core/Prefab.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/FileRules.hpp"
#include "platform/data/ProjectSettings.hpp"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneFile final : public Prefab, public SceneData {
public:
    // What parsing and building need; the registries must outlive the file.
    struct Environment {
        std::shared_ptr<const ProjectSettings> project;
        const ComponentRegistry& components;
        const MethodRegistry& methods;
        // A template file named in data (relative to the assets folder): null, with the reason in `why`,
        // when it cannot be had; the template's own faults go to `errors`.
        std::function<std::shared_ptr<const Prefab>(std::string_view file, std::string& why,
                                                    DataErrors& errors)>
            templates;
        // The rules the file must keep once it reads cleanly (see FileRules.hpp), and the file's path
        // they are chosen by.
        const FileRules* rules = nullptr;
        std::string relative = {};
        // Kept with its faults, as far as it could be read (not when its JSON cannot be): a file read to
        // be looked at, never played.
        bool keep_with_faults = false;
    };

    // Objects may nest this deep at most.
    static constexpr int max_depth = 64;
    // A file builds at most this many objects (each entry of "objects" and "children" counts).
    static constexpr std::size_t max_objects = 10'000;
    // Faults of one file listed one by one; past that, one fault counts the rest.
    static constexpr std::size_t max_listed_faults = 100;

    // The checked file, or null after adding every fault to `errors` (warnings are added either way).
    // `file` names it in faults.
    static std::shared_ptr<const SceneFile> parse(std::string_view text, std::string file,
                                                  const Environment& environment, DataErrors& errors);

    const std::string& file() const { return m_file; }
    const std::string& name() const { return m_name; }
    // The file's JSON as written (its instances not expanded).
    const nlohmann::json& document() const { return m_document; }

    GameObject& build(World& world, GameObject* parent) const override;
    void build(World& world) const override;

private:
    friend class SceneFileBuilder;

    struct ComponentNode {
        std::string type;
        ComponentRegistry::Factory factory;
        const nlohmann::json* settings = nullptr; // into m_document
        std::string pointer;
    };
    struct ObjectNode {
        std::string name = "GameObject";
        std::string tag{ProjectSettings::untagged};
        int layer = 0;
        bool active = true;
        bool presentation = false;
        glm::vec3 position{0.0f};
        glm::vec3 euler{0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentNode> components;
        std::vector<ObjectNode> children;
        std::string pointer;
    };

    SceneFile() = default;

    std::string m_file;
    std::string m_name;
    nlohmann::json m_document;
    std::vector<ObjectNode> m_objects;
    // The objects of the file's instances, overrides applied; nodes' settings point into them.
    std::vector<std::shared_ptr<const nlohmann::json>> m_rig_objects;
    std::shared_ptr<const ProjectSettings> m_project;
    const MethodRegistry* m_methods = nullptr;
    // Templates named anywhere in the file, by the file name data uses; filled by the dry run.
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m_templates;
};

} // namespace engine
