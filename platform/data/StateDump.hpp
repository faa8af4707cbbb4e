#pragma once
// State dumps: one JSON object holding everything a world holds, for headless runs and tests.
//
//   { "frame": 600, "time": 9.98, "timeScale": 1, "seed": 7, "scene": "game",
//     "prefs": { "lvlNum": 1, "partLvl": 1 },
//     "objects": [ { "path": "GameManager", "name": "GameManager", "tag": "Untagged", "layer": 0,
//                    "active": true, "position": [0, 0, 0], "euler": [0, 0, 0],
//                    "components": { "GameManager": { "stopGame": true, "enabled": true } } } ],
//     "log": ["Portal"], "haptics": ["success"], "sounds": ["rebound"] }
//
// Objects come in creation order, destroyed ones left out; "active" is the object's own flag,
// "position" and "euler" its world pose. Each component shows every reflected field and its "enabled"
// flag; a second component of one type on one object is keyed "Type#2". "prefs" is the whole store
// (empty without one); "log", "haptics" and "sounds" hold the lines, patterns and sound cues since the
// previous dump.

#include <nlohmann/json.hpp>
#include <unordered_set>

namespace engine {

class Component;
class GameObject;
class Referable;
class World;
struct ProjectSettings;

class StateDump {
public:
    explicit StateDump(const ProjectSettings& project) : m_project(project) {}

    // The dump of `world` now. Takes the log lines written since the previous take.
    nlohmann::ordered_json take(World& world) const;
    // The dump without "log", "haptics" and "sounds": what the world holds, whoever took what since.
    nlohmann::ordered_json state(World& world) const;

    // One object's entry / one component's fields. `live` holds what references may point at.
    nlohmann::ordered_json object(const GameObject& object,
                                  const std::unordered_set<const Referable*>& live) const;
    nlohmann::ordered_json component(Component& component,
                                     const std::unordered_set<const Referable*>& live) const;

    // Every live object and component of `world`.
    static std::unordered_set<const Referable*> live_set(const World& world);

private:
    const ProjectSettings& m_project;
};

} // namespace engine
