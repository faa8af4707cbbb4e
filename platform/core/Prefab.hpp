#pragma once
// A description of an object tree that can be built many times (a level template, a scene).

namespace engine {

class GameObject;
class World;

class Prefab {
public:
    virtual ~Prefab() = default;
    // Creates the tree under `parent` (or as a root) and returns its root. Called inside an
    // instantiation, so no component wakes until the whole tree exists.
    virtual GameObject& build(World& world, GameObject* parent) const = 0;
};

// A whole scene: any number of root objects.
class SceneData {
public:
    virtual ~SceneData() = default;
    // Creates the scene's roots. Called inside an instantiation, like Prefab::build.
    virtual void build(World& world) const = 0;
};

} // namespace engine
