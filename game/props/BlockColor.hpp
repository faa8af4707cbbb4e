#pragma once
// Paints a prop of a level template in the opponent side's colour of the match when it lies on the
// opponent's half (z > 0). Painted once, when the level copy starts, after the match reset has drawn
// GameManager::curColor; props of tutorial levels keep their designed colours.

#include "platform/core/World.hpp"

#include <string_view>
#include <vector>

namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace engine

class BlockColor : public engine::Component {
public:
    static constexpr std::string_view type_name = "BlockColor";

    std::vector<engine::MeshRenderer*> renders; // take the colour in material slot 0
    engine::SkinnedMeshRenderer* skinRender = nullptr;

    // Paints material slot 0 of every renderer with GameManager::curColor when the prop is at z > 0.
    void SwichColor();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
};
