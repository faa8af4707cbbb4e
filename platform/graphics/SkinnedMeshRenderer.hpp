#pragma once
// A posed character model: by default the humanoid built from primitives, whose pose the presentation
// takes from the Animator on the same object or above it.

#include "platform/graphics/Renderer.hpp"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr std::string_view type_name = "SkinnedMeshRenderer";
    // The humanoid's material slots, as the presentation paints them. A team's colour goes on the shirt
    // and, for the opponent's side, the shorts.
    static constexpr std::size_t skin_slot = 0; // head and hands
    static constexpr std::size_t shorts_slot = 1;
    static constexpr std::size_t shoes_slot = 2;
    static constexpr std::size_t hair_slot = 3;
    static constexpr std::size_t socks_slot = 4;
    static constexpr std::size_t shirt_slot = 5;
    static constexpr std::size_t humanoid_slots = 6;

    SkinnedMeshRenderer();

    MeshKind mesh = MeshKind::Humanoid;

    void reflect(Reflector& r) override;
};

} // namespace engine
