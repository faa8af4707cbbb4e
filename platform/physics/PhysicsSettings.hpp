#pragma once
// The project's physics settings, read from assets/project.json:
//
//   "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ball", "Block"],
//   "physics": { "gravity": [0, -9.81, 0], "fixedTimestep": 0.02, "queriesHitTriggers": true,
//                "ignoreCollisions": [["Ball", "Water"]] }
//
// `layers` names layers by position (entry i names layer i; "" leaves it unnamed; layers past the end of
// the list keep their built-in names). `ignoreCollisions` lists pairs of layer names whose objects never
// collide and never report trigger contacts. Every key is optional.

#include "platform/core/Math.hpp"
#include "platform/physics/Layers.hpp"

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// Which pairs of layers collide; every pair does until told otherwise. Symmetric.
class LayerCollisionMatrix {
public:
    bool collides(int a, int b) const;
    void set_collides(int a, int b, bool collide);

    bool operator==(const LayerCollisionMatrix&) const = default;

private:
    std::array<std::uint32_t, layer_count> m_rows = filled();
    static constexpr std::array<std::uint32_t, layer_count> filled() {
        std::array<std::uint32_t, layer_count> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }
};

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};           // world units per second squared
    float fixed_delta = 0.02f;                       // game seconds of one physics step
    static constexpr double min_fixed_delta = 0.001; // the shortest step data may ask for
    bool queries_hit_triggers = true;                // what QueryTriggers::UseGlobal means
    LayerNames layers;
    LayerCollisionMatrix collisions;

    bool operator==(const PhysicsSettings&) const = default;
};

// Reads the keys above from a parsed project.json into `settings`; absent keys keep their current values.
// Each fault is appended to `faults` as "/json/pointer: message" (the caller prefixes the file). On any
// fault `settings` is left exactly as it was and the result is false.
bool read_physics_settings(const nlohmann::json& project, PhysicsSettings& settings,
                           std::vector<std::string>& faults);

} // namespace engine
