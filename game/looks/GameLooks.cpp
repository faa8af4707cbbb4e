#include "game/looks/GameLooks.hpp"

#include "game/match/GameManager.hpp"

#include <utility>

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
// goal, drops its "GOAL!" in like any of the opponent's goals, under the lose panel that shows with it.
// Each goal banner is gone 1.25 s after its trigger.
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

    engine::BannerClipLook lost = theirs;
    lost.trigger = "endGame";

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

engine::SurfaceLook finish(float bevel, float grain) {
    engine::SurfaceLook look;
    look.bevel = bevel;
    look.grain = grain;
    return look;
}

// The pitch: mown bands, a centre circle and spot, and at each end a goal line and a goal area in front
// of the goal mouth. Placed in shares of the pitch (16 x 32 in every level: the goal lines at z = +-15.45
// just inside the end walls, the touch lines just inside the side walls).
engine::SurfaceLook pitch() {
    engine::SurfaceLook look = finish(0.04f, 0.045f);
    look.band = 2.0f;
    look.band_shade = 0.05f;
    look.mark_color = {0.93f, 0.95f, 0.93f, 1.0f};
    constexpr float line = 0.1f;
    constexpr float goal_line = 0.483f;
    constexpr float touch_line = 0.494f;
    constexpr float area_front = 0.394f;
    constexpr float area_side = 0.2625f;
    look.marks = {{{0.0f, 0.0f}, {}, line, 2.4f}, {{0.0f, 0.0f}, {}, 0.22f, 0.11f}};
    for (const float end : {-1.0f, 1.0f}) {
        look.marks.push_back({{-area_side, end * area_front}, {area_side, end * area_front}, line});
        look.marks.push_back({{-area_side, end * goal_line}, {-area_side, end * area_front}, line});
        look.marks.push_back({{area_side, end * goal_line}, {area_side, end * area_front}, line});
        look.marks.push_back({{-touch_line, end * goal_line}, {touch_line, end * goal_line}, line});
        look.marks.push_back({{0.0f, end * 0.35f}, {}, 0.2f, 0.1f});
    }
    look.marks.push_back({{-touch_line, -goal_line}, {-touch_line, goal_line}, line});
    look.marks.push_back({{touch_line, -goal_line}, {touch_line, goal_line}, line});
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
    // The sides' kits: the player's side in plain shirts with white sleeves and collar, the opponent's in
    // hooped shirts over dark shorts, its shirt kept well lighter or darker than the pitch, since an arena
    // colour such as red reads as the pitch's own shade to a red-green colour-blind player.
    engine::KitLook ours;
    ours.pattern = engine::KitPattern::Sleeves;
    ours.trim = {0.96f, 0.97f, 1.0f, 1.0f};
    engine::KitLook theirs;
    theirs.pattern = engine::KitPattern::Hoops;
    theirs.trim = {0.1f, 0.1f, 0.13f, 1.0f};
    theirs.shorts_shade = 0.35f;
    theirs.ground_gap = 22.0f;
    table.kits = {{"Player", ours}, {"Enemy", theirs}};
    table.kit_ground = "Pitch";

    // A goal punches the camera in and flashes the pitch; the match's result right after its deciding goal
    // doubles the punch and brightens the flash. At the result the winners jump for joy and the losers hang
    // their heads; a catch squashes the catcher as it takes the ball's weight.
    engine::CueLook goal;
    goal.punch = 0.7f;
    goal.flash = 0.3f;
    engine::CueLook won;
    won.punch = 0.8f;
    won.flash = 0.2f;
    won.only_after = 0.5f;
    won.cheers = "Player";
    won.slumps = "Enemy";
    engine::CueLook lost = won;
    std::swap(lost.cheers, lost.slumps);
    engine::CueLook caught;
    caught.squash = 0.12f;
    table.cues = {{"goalFor", goal}, {"goalAgainst", goal},   {"win", won},
                  {"lose", lost},    {"levelCompleted", won}, {"catch", caught}};
    table.cue_object = "Ball";
    // A rebound off a wall or a helper flashes and throws a few sparks where the ball turns: smaller than
    // the burst a block's own hit effect makes (0.8 across).
    engine::CueBurst rebound;
    rebound.size = 0.6f;
    rebound.seconds = 0.3f;
    rebound.color = {1.0f, 0.95f, 0.8f, 1.0f};
    table.cue_bursts = {{"rebound", rebound}, {"helper", rebound}};

    // The title: the arena behind the logo, the camera slowly circling it, a ball rebounding across the
    // pitch; the logo drops in word by word and PLAY beats.
    table.orbits = {{"title", {{0.0f, 0.0f, 3.0f}, 15.0f, 25.0f, 4.0f, -20.0f}}};
    table.rebounders = {{"TitleBall", {{6.8f, 14.0f}, 8.0f, {0.55f, 0.83f}}}};
    engine::UiLoop logo;
    logo.kind = engine::UiLoopKind::DropIn;
    logo.delay = 0.15f;
    engine::UiLoop second_word = logo;
    second_word.delay = 0.4f;
    engine::UiLoop play;
    play.delay = 1.0f;
    play.rate = 1.1f;
    table.ui_loops = {{"UI/Title", logo}, {"UI/Subtitle", second_word}, {"UI/PlayButton", play}};
    // The ball shows through whatever hides it: the character that holds it at kick-off stands between
    // it and the camera, and a block or a wall may stand in front of it in flight.
    table.seen_through = {{"Ball/Body", 0.9f}};

    // The ball, the bombs and the crowd's heads cast shadows; a sphere this big or bigger would be scenery.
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

    // Walls and blocks: rounded edges and a little grain; the stands and the land round the arena a
    // grain only, their edges too far off to show.
    table.surfaces = {{"Pitch", pitch()}};
    table.surface_prefixes = {{"Wall", finish(0.07f, 0.05f)},  {"GoalBack", finish(0.07f, 0.05f)},
                              {"Block", finish(0.06f, 0.06f)}, {"Stand", finish(0.0f, 0.05f)},
                              {"Border", finish(0.05f, 0.0f)}, {"Surround", finish(0.0f, 0.04f)}};
    table.box_surface = finish(0.04f, 0.0f);

    // A bomb (its 0.9-wide mesh, blast radius beyond) warns with a pulsing red ring and a burning fuse.
    engine::MarkerLook bomb;
    bomb.radius = 1.1f;
    bomb.pulse = 1.6f;
    bomb.fuse = true;
    table.markers = {{"Bomb", bomb}};

    using engine::ParticleMotion;
    table.particles = {{"confetti", ParticleMotion::Paper},  {"smoke", ParticleMotion::Puffs},
                       {"explosion", ParticleMotion::Blast}, {"fireball", ParticleMotion::Flames},
                       {"hit", ParticleMotion::Flash},       {"glow", ParticleMotion::Shimmer}};
    return table;
}
