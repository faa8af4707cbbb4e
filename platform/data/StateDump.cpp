/*
 * Writes a world out as JSON whose keys keep the order they are inserted in. A dump gathers the
 * set of live objects and components once, then passes it down through object and component to
 * JsonWriter, which turns reflected fields into values. Reading the state leaves the recent log
 * lines, haptics and sounds alone, while take adds them and drains them from the world.
 */
#include "platform/data/StateDump.hpp"

#include "platform/core/Math.hpp"
#include "platform/core/World.hpp"
#include "platform/data/JsonWriter.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Sound.hpp"
#include "platform/storage/Prefs.hpp"

#include <map>

namespace engine {

using json = nlohmann::ordered_json;

namespace {

json vector_json(const glm::vec3& v) {
    return json::array({JsonWriter::number(v.x), JsonWriter::number(v.y), JsonWriter::number(v.z)});
}

} // namespace

std::unordered_set<const Referable*> StateDump::live_set(const World& world) {
    std::unordered_set<const Referable*> live;
    // The set holds bare pointers, so it is good for one dump: gather it again after the world has
    // changed.
    for (const GameObject* object : world.all_objects()) {
        live.insert(object);
        for (const auto& component : object->components())
            if (component->alive())
                live.insert(component.get());
    }
    return live;
}

json StateDump::component(Component& component, const std::unordered_set<const Referable*>& live) const {
    const JsonWriter::Context context{m_project, &live};
    JsonWriter writer(context);
    component.reflect(writer);
    json& fields = writer.result();
    // A component whose reflect writes its own "enabled" keeps that value; otherwise the flag is
    // appended last. `fields` refers into the local writer, so the result is moved out on return.
    if (!fields.contains("enabled"))
        fields["enabled"] = component.enabled();
    return std::move(fields);
}

json StateDump::object(const GameObject& object, const std::unordered_set<const Referable*>& live) const {
    json components = json::object();
    std::map<std::string, int, std::less<>> seen;
    for (const auto& component : object.components()) {
        if (!component->alive())
            continue;
        std::string key(component->type_name());
        // Three live components of type "Box" get the keys "Box", "Box#2" and "Box#3". Dead ones
        // were skipped above and take no number.
        if (const int count = ++seen[key]; count > 1) {
            key += '#';
            key += std::to_string(count);
        }
        components[key] = this->component(*component, live);
    }
    const Transform& transform = object.transform();
    return json{{"path", object.path()},
                {"name", object.name()},
                {"tag", object.tag()},
                {"layer", object.layer()},
                {"active", object.active_self()},
                {"position", vector_json(transform.position())},
                {"euler", vector_json(transform.euler_angles())},
                {"components", std::move(components)}};
}

json StateDump::state(World& world) const {
    const auto live = live_set(world);
    json objects = json::array();
    // Presentation objects get no entry, yet `live` still holds them, so a reference to one from a
    // dumped object counts as live.
    for (const GameObject* object : world.all_objects())
        if (!object->in_presentation())
            objects.push_back(this->object(*object, live));
    json prefs = json::object();
    // Without a Prefs system the result stays an empty object. Keys that in_state turns down are
    // left out.
    if (const Prefs* store = world.find_system<Prefs>())
        for (const auto& [key, value] : store->entries())
            if (store->in_state(key))
                prefs[key] = value;
    const Time& time = world.time();
    return json{{"frame", time.frame_count},
                {"time", JsonWriter::number(static_cast<float>(time.time))},
                {"timeScale", JsonWriter::number(time.time_scale)},
                {"seed", world.random().seed()},
                {"scene", world.scene_name()},
                {"prefs", std::move(prefs)},
                {"objects", std::move(objects)}};
}

json StateDump::take(World& world) const {
    // Builds the lasting part first; the calls below then empty the recent lists, so a second take
    // straight after this one would not repeat them.
    json dump = state(world);
    json haptics = json::array();
    if (Haptics* device = world.find_system<Haptics>())
        for (const HapticPattern pattern : device->take_recent())
            haptics.push_back(haptic_pattern_name(pattern));
    json sounds = json::array();
    if (Sound* sound = world.find_system<Sound>())
        for (std::string& name : sound->take_recent())
            sounds.push_back(std::move(name));
    // The view a window fitted the main camera to: presentation, not state (headless runs have none),
    // but what a picture of the frame was drawn through.
    if (const Camera* camera = Camera::main(world); camera && camera->view()) {
        // The "view" key is absent when there is no main camera or it has no view, so readers of a
        // dump must not count on it.
        const CameraView& view = *camera->view();
        dump["view"] = json{{"position", vector_json(view.position)},
                            {"euler", vector_json(to_euler(view.rotation))},
                            {"fieldOfView", JsonWriter::number(view.field_of_view)}};
    }
    dump["log"] = world.log().take_recent();
    dump["haptics"] = std::move(haptics);
    dump["sounds"] = std::move(sounds);
    return dump;
}

} // namespace engine
