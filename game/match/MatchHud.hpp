#pragma once
// What the HUD shows around the match controller's own panels, so the pitch stays the player's while the
// ball is in play:
// - the intro card: the level and the opponent's name and flag, big, from a match's reset through its
//   countdown; once play runs it leaves and the small level marker and name in the top bar take over (the
//   top bar's `dock` row is hidden while the card shows). The card mirrors what the level manager and the
//   match controller write into their own labels and images, so those keep their behaviour.
// - each side's score in that side's colour: the player's in the ball's player colour, the opponent's in
//   the arena colour of the match (the tutorial colour in tutorial levels).
// - the banner's goal look: its label takes the colour of the side that scored, and its animator's bool
//   "playerGoal" tells the banner's animation whose goal it celebrates.
// It reads the match state after every update and writes only presentation: texts, colours, visibility.

#include "platform/core/World.hpp"

#include <string_view>

namespace engine {
class Image;
class Text;
} // namespace engine

class MatchHud : public engine::Component {
public:
    static constexpr std::string_view type_name = "MatchHud";

    engine::GameObject* intro = nullptr;
    engine::GameObject* dock = nullptr;
    engine::GameObject* introLevelRow = nullptr;
    engine::Text* introLevel = nullptr;
    engine::Image* introPart1 = nullptr;
    engine::Image* introPart2 = nullptr;
    engine::GameObject* introNameRow = nullptr;
    engine::Text* introName = nullptr;
    engine::Image* introFlag = nullptr;
    engine::Image* introBacking = nullptr;
    engine::Text* bannerTxt = nullptr;

    void reflect(engine::Reflector& r) override;

protected:
    void late_update() override;

private:
    void show_intro(bool before_play);
    void colour_sides();
};
