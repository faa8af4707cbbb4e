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

engine::SpriteStyle box(float roundness) {
    engine::SpriteStyle style;
    style.roundness = roundness;
    return style;
}

engine::SpriteStyle shaped(engine::SpriteShape shape) {
    engine::SpriteStyle style;
    style.shape = shape;
    return style;
}

// A pointing hand seen from above: a raised finger, the palm and the thumb, with a dark rim.
engine::SpriteStyle hand() {
    engine::SpriteStyle style = shaped(engine::SpriteShape::Parts);
    style.parts = {{0.38f, 0.42f, 0.22f, 0.58f}, {0.22f, 0.0f, 0.6f, 0.55f}, {0.1f, 0.2f, 0.25f, 0.2f}};
    style.rim = 3.0f;
    return style;
}

// Two upright bars.
engine::SpriteStyle pause_sign() {
    engine::SpriteStyle style = shaped(engine::SpriteShape::Parts);
    style.parts = {{0.22f, 0.15f, 0.22f, 0.7f}, {0.56f, 0.15f, 0.22f, 0.7f}};
    style.part_roundness = 0.3f;
    return style;
}

// An opponent's flag: three stripes the flag's name picks from eight colours.
engine::SpriteStyle flag() {
    engine::SpriteStyle style = shaped(engine::SpriteShape::Stripes);
    style.rim = 2.0f;
    style.stripes = 3;
    style.palette = {{0.85f, 0.1f, 0.15f, 1}, {1, 1, 1, 1},
                     {0.1f, 0.25f, 0.65f, 1}, {0.0f, 0.55f, 0.3f, 1},
                     {1, 0.8f, 0.05f, 1},     {0.05f, 0.05f, 0.05f, 1},
                     {0.95f, 0.45f, 0.1f, 1}, {0.35f, 0.65f, 0.95f, 1}};
    return style;
}

} // namespace

engine::LookTable game_looks() {
    engine::LookTable table;
    table.controllers = {
        {"humanoid", character()}, {"banner", banner()}, {"hint", hint()}, {"pulse", pulse()}};
    table.figure_controller = "humanoid";
    table.ui_controller = "banner";
    table.other_controller = "pulse";
    // The bombs and the crowd's heads cast one; a sphere this big or bigger would be scenery.
    table.shadowed_sphere_radius = 1.5f;

    const engine::SpriteStyle round = shaped(engine::SpriteShape::Round);
    engine::SpriteStyle ring = shaped(engine::SpriteShape::Ring);
    ring.ring = 0.14f;
    table.sprites = {{"square", box(0.0f)},  {"rounded", box(0.2f)},
                     {"pill", round},        {"circle", round},
                     {"disc", round},        {"dot", round},
                     {"ring", ring},         {"glow", shaped(engine::SpriteShape::Glow)},
                     {"pause", pause_sign()}};
    table.sprite_prefixes = {{"hand", hand()}, {"flag", flag()}};

    using engine::ParticleMotion;
    table.particles = {{"confetti", ParticleMotion::Paper},  {"smoke", ParticleMotion::Puffs},
                       {"explosion", ParticleMotion::Blast}, {"fireball", ParticleMotion::Flames},
                       {"hit", ParticleMotion::Flash},       {"glow", ParticleMotion::Shimmer}};
    return table;
}
