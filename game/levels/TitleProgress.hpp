#pragma once
// The player's progress on the title, in a word: "TUTORIAL" while the tutorial has steps to play, else
// "LEVEL N" for the level the next match plays, as the store holds it. Written when the title shows; on a
// presentation object, since it only repeats what the store says.

#include "platform/core/Component.hpp"

#include <string>

namespace engine {
class Text;
} // namespace engine

class TitleProgress : public engine::Component {
public:
    static constexpr std::string_view type_name = "TitleProgress";

    engine::Text* label = nullptr;

    // What the label says for the store's values, as LevelManager reads them.
    static std::string words_for(bool has_step, int tutorial_step, int level_number);

    void reflect(engine::Reflector& r) override;

protected:
    void on_enable() override;
};
