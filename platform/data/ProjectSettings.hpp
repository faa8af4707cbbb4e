#pragma once
// assets/project.json: layer names, tags, time settings, the reference UI resolution, and the physics
// section, which the physics layer reads with its own reader. Every key is optional; a project without
// the file gets the defaults below. "layers" and "physics" go to the physics layer's reader, whose
// settings this holds.
//
//   { "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ball"],
//     "tags": ["Ball", "Player"],
//     "time": { "maximumDelta": 0.3333, "targetFrameRate": 60 },
//     "ui": { "referenceResolution": [540, 960] },
//     "physics": { "gravity": [0, -9.81, 0], "fixedTimestep": 0.02 } }
//
// Entry i of "layers" names layer i ("" leaves it unnamed); layers past the end of the list keep their
// built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").

#include "platform/core/Math.hpp"
#include "platform/core/ReferenceScreen.hpp"
#include "platform/data/DataError.hpp"
#include "platform/physics/PhysicsSettings.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Reflector;
class World;

struct ProjectSettings {
    static constexpr std::string_view untagged = "Untagged";

    struct TimeSettings {
        float maximum_delta = 1.0f / 3.0f; // real seconds a frame may count at most
        int target_frame_rate = 60;        // a request to the presentation
        void reflect(Reflector& r);
    };
    struct UiSettings {
        glm::vec2 reference_resolution{reference_screen}; // pixels the UI is laid out at, then scaled
        void reflect(Reflector& r);
    };

    std::vector<std::string> tags; // besides "Untagged", which every project has
    TimeSettings time;
    UiSettings ui;
    PhysicsSettings physics; // with the layer names

    void reflect(Reflector& r);

    // The layer of a name; nullopt when no layer has it.
    std::optional<int> layer_index(std::string_view name) const;
    // "" when the layer has no name.
    std::string_view layer_name(int layer) const;
    bool has_tag(std::string_view tag) const;
    // Every tag ("Untagged" first) and every named layer, for suggesting the nearest to a misspelt one.
    std::vector<std::string_view> tag_names() const;
    std::vector<std::string_view> layer_names() const;

    // Time settings into the world's clock, physics settings into its physics.
    void apply(World& world) const;

    // Reads `text` (the contents of `file`); each fault goes to `errors` and leaves that value at its
    // default, so the rest of the file still counts (and later checks against it report no echoes).
    static ProjectSettings parse(std::string_view text, const std::string& file, DataErrors& errors);
};

} // namespace engine
