#pragma once
// What a JsonReader needs beyond the JSON itself: where faults go, the project's layer names, and how
// references by path, template files and bound methods are looked up. A scene file's dry run and its
// real builds each provide one.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class MethodRegistry;
class Prefab;
struct ProjectSettings;

class ReadContext {
public:
    virtual ~ReadContext() = default;

    virtual void fault(std::string pointer, std::string message) = 0;
    virtual const ProjectSettings& project() const = 0;
    // The object at `path` from the file's root; null when there is none.
    virtual GameObject* find_object(std::string_view path) = 0;
    // The template in `file` under the assets folder; null, with the reason in `why`, when it cannot load.
    virtual std::shared_ptr<const Prefab> find_template(std::string_view file, std::string& why) = 0;
    virtual const MethodRegistry& methods() const = 0;
};

} // namespace engine
