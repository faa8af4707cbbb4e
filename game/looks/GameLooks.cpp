#include "game/looks/GameLooks.hpp"

#include "game/match/GameManager.hpp"

namespace {

engine::ControllerLook character() {
    engine::ControllerLook look;
    look.family = engine::MotionFamily::Figure;
    look.figure = {"run", "move", "side", "hit", "fly", "win"};
    return look;
}

// The banner panel of the match controller: "start" counts the countdown down, "goal" celebrates a goal
// (the player's bursts up in the player's colour, the opponent's drops in from the opponent's end in the
// arena colour: MatchHud tints the label and sets "playerGoal"), and "endGame", the opponent's winning
// goal, shows nothing, so "YOU LOSE" stands alone. Each goal banner is gone 1.25 s after its trigger.
engine::ControllerLook banner() {
    engine::ControllerLook look;
    look.family = engine::MotionFamily::Banner;
    look.banner.hold_bool = "pause";

    engine::BannerClipLook countdown;
    countdown.trigger = "start";
    countdown.entrance = engine::BannerEntrance::Countdown;
    countdown.count_from = 3;
    countdown.count_seconds = GameManager::countdown_seconds;
    countdown.text = "GO!";
    countdown.tinted = false;
    countdown.hold_seconds = 0.0f;

    engine::BannerClipLook ours;
    ours.trigger = "goal";
    ours.only_if = "playerGoal";
    ours.entrance = engine::BannerEntrance::Burst;
    ours.text = "GOAL!";
    ours.hold_seconds = 0.5f;
    ours.leave_seconds = 0.3f;

    engine::BannerClipLook theirs = ours;
    theirs.only_if.clear();
    theirs.entrance = engine::BannerEntrance::Drop;
    theirs.hold_seconds = 0.2f;

    engine::BannerClipLook lost;
    lost.trigger = "endGame";
    lost.shows = false;

    look.banner.clips = {countdown, ours, theirs, lost};
    return look;
}

engine::ControllerLook hint() {
    engine::ControllerLook look;
    look.family = engine::MotionFamily::Hint;
    look.hint.sweep_bool = "swipe";
    return look;
}

engine::ControllerLook pulse() {
    engine::ControllerLook look;
    look.family = engine::MotionFamily::Pulse;
    look.pulse.triggers = {"goal", "pulse"};
    return look;
}

} // namespace

engine::LookTable game_looks() {
    engine::LookTable table;
    table.controllers = {
        {"humanoid", character()}, {"banner", banner()}, {"hint", hint()}, {"pulse", pulse()}};
    table.figure_controller = "humanoid";
    table.ui_controller = "banner";
    table.other_controller = "pulse";
    return table;
}
