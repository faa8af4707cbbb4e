#pragma once
// What every drawn component shares: its own list of material slots. Each renderer holds its own copies,
// so recolouring slot 0 of one block never changes another block made from the same template.
//
// The presentation reads renderers; it never writes them. A disabled renderer is not drawn.

#include "platform/core/Component.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool translucent = false; // drawn blended by its alpha, after the opaque objects

    void reflect(Reflector& r) {
        r.field("color", color);
        r.field("translucent", translucent);
    }
};

// The procedural meshes the presentation builds. Each is about one unit across, centred on the object.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Arrow, Disc, Humanoid };

inline constexpr std::array<std::string_view, 8> mesh_kind_names{"box",   "sphere", "capsule", "cylinder",
                                                                 "plane", "arrow",  "disc",    "humanoid"};

constexpr std::span<const std::string_view> enum_names(MeshKind) {
    return mesh_kind_names;
}

class Renderer : public Component {
public:
    std::vector<Material> materials; // slot 0 is the first material

    // Null when the renderer has no such slot.
    Material* material(std::size_t slot) { return slot < materials.size() ? &materials[slot] : nullptr; }
    const Material* material(std::size_t slot) const {
        return slot < materials.size() ? &materials[slot] : nullptr;
    }
    // Recolours this renderer's own copy of a slot. A missing slot is a fault of the scene: it is logged
    // with the object's path, nothing changes, and the result is false.
    bool set_color(std::size_t slot, const Color& color);

protected:
    explicit Renderer(std::size_t slots) : materials(slots) {}
};

} // namespace engine
