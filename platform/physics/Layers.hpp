#pragma once
// The 32 physics layers. Every game object is on one layer (GameObject::layer); queries take a mask of
// layers, and the project may say which pairs of layers never collide. Layers are numbered 0..31; names
// come from assets/project.json and are what data files write.

#include "platform/core/Reflect.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int layer_count = 32;
inline constexpr int default_layer = 0;
// Objects on this layer are left out of queries unless a mask names it.
inline constexpr int ignore_raycast_layer = 2;

// The layers a query tests when it is given no mask: every layer but "Ignore Raycast".
inline constexpr LayerMask default_query_layers{~(1u << ignore_raycast_layer)};
inline constexpr LayerMask all_layers{0xFFFFFFFFu};

// Layer names. The built-in ones are 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and
// 5 "UI"; the others are unnamed ("") until the project names them.
class LayerNames {
public:
    LayerNames();

    // "" for an unnamed layer or a number outside 0..31.
    const std::string& name(int layer) const;
    // Sets the name of one layer; "" leaves it unnamed. Layers outside 0..31 are ignored.
    void set_name(int layer, std::string name);
    // The layer of that name; none for "" or a name no layer has.
    std::optional<int> find(std::string_view name) const;

    bool operator==(const LayerNames&) const = default;

private:
    std::array<std::string, layer_count> m_names;
};

} // namespace engine
