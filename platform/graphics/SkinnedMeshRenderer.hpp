#pragma once
// A posed character model: by default the humanoid built from primitives, whose pose the presentation
// takes from the Animator on the same object or above it.
//
// Humanoid material slots, as the presentation paints them:
//   0 skin (head, hands)   1 shorts   2 shoes   3 hair   4 socks   5 shirt
// Team colours go on the shirt (5) and, for the opponent's side, the shorts (1).

#include "platform/graphics/Renderer.hpp"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr std::string_view type_name = "SkinnedMeshRenderer";
    static constexpr std::size_t humanoid_slots = 6;

    SkinnedMeshRenderer();

    MeshKind mesh = MeshKind::Humanoid;

    void reflect(Reflector& r) override;
};

} // namespace engine
