#pragma once
// A flat picture in the world (a glow under the ball, a marker), centred on the object and lying in its
// x-z plane facing +y, or turned toward the camera when `billboard` is set. Sprites are named pictures
// the game's look table styles (LookTable::sprite): in the world a soft spot, a disc or a plain quad; an
// empty name is a soft spot, a name the table lacks a plain quad.

#include "platform/core/Component.hpp"

#include <string>

namespace engine {

class SpriteRenderer : public Component {
public:
    static constexpr std::string_view type_name = "SpriteRenderer";

    std::string sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec2 size{1.0f, 1.0f};
    bool billboard = false;

    void reflect(Reflector& r) override;
};

} // namespace engine
