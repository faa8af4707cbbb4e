#pragma once
// Words a control of the game scene says while a round from the level map is played, where the same
// control leads somewhere else: the win panel's NEXT LEVEL goes back to the map after a replay. Set once,
// before the first frame; the game's own progression leaves the label as the scene has it.

#include "platform/core/Component.hpp"

#include <string>

namespace engine {
class ComponentRegistry;
class Text;
} // namespace engine

class RoundCaption : public engine::Component {
public:
    static constexpr std::string_view type_name = "RoundCaption";

    engine::Text* label = nullptr;
    std::string text;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
};
