#pragma once
// A procedural mesh drawn with the object's transform, one material slot per part of the mesh (one for
// the simple shapes; a humanoid uses the slots of SkinnedMeshRenderer).

#include "platform/graphics/Renderer.hpp"

namespace engine {

class MeshRenderer : public Renderer {
public:
    static constexpr std::string_view type_name = "MeshRenderer";

    MeshRenderer() : Renderer(1) {}

    MeshKind mesh = MeshKind::Box;

    void reflect(Reflector& r) override;
};

} // namespace engine
