#pragma once
// How the presentation animates what a game's scenes name. The engine brings the motions (a figure that
// runs, throws, tumbles and cheers; a banner that counts down, bursts or drops in, holds and leaves; a
// hand that taps or sweeps; a bounce); the game fills this table with its own controller names, the
// animator parameters and triggers each motion reads, and the banner's texts and timing, so the same
// presentation would draw another game from another table. The table is plain data, read each frame.
//
// Sprites (the `sprite` of an Image or a SpriteRenderer) are drawn from the table's styles, by their
// whole name or, failing that, by the longest listed start of it ("flag" styles "flag_04"); a name the
// table lacks is a plain rectangle (an empty name on a SpriteRenderer is a soft spot of its colour).
// Particle effects move as the table says for their `kind`. Lit objects are finished as the surface
// style of their object's whole name, else of the longest listed start of it, says (a box the table does
// not name takes `box_surface`): bevelled edges, a grain, bands, and marks painted on their top face.
//
// An Animator's `controller` names its entry; an empty name picks `figure_controller` for an object that
// draws a humanoid, `ui_controller` for a UI element and `other_controller` for anything else. An
// animator whose controller the table does not hold holds still.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MotionFamily { Figure, Banner, Hint, Pulse };

// Which animator parameters drive a figure.
struct FigureLook {
    std::string run;            // bool: running legs
    std::string move;           // float: -1 runs backwards
    std::string side;           // float, -1 or 1: leans into a sideways run
    std::string throw_trigger;  // the arm winds up and swings through
    std::string tumble_trigger; // flips over, limbs flung out
    std::string cheer_trigger;  // jumps with both arms up
};

enum class BannerEntrance {
    Countdown, // numbers pop in one after the other, then the text
    Burst,     // scales up past full size and settles
    Drop,      // falls in from above and bounces
};

// One way the banner plays, started by a trigger of its animator.
struct BannerClipLook {
    std::string trigger;
    std::string only_if;  // a bool of the animator this clip needs set (or clear, with `if_value`)
    bool if_value = true; // empty `only_if`: the clip plays whatever the bools say
    bool shows = true;    // false: the banner stands aside and shows nothing for this trigger
    BannerEntrance entrance = BannerEntrance::Burst;
    int count_from = 0;         // Countdown: counts count_from, ..., 1
    float count_seconds = 0.0f; // Countdown: game seconds of the whole count, the text's turn included
    std::string text;           // drawn in place of the banner's labels; empty: the labels themselves
    bool tinted = true;         // the text in the colour of the banner's first label, else white
    float hold_seconds = 0.5f;  // game seconds it stays once in
    float leave_seconds = 0.3f; // then it fades and shrinks away; after that nothing of it is drawn
};

struct BannerLook {
    std::vector<BannerClipLook> clips; // the first that matches a trigger and the bools plays it
    std::string hold_bool;             // while set, whatever plays holds still
};

struct HintLook {
    std::string sweep_bool; // set: the hand sweeps from side to side; clear: it taps
};

struct PulseLook {
    std::vector<std::string> triggers; // any of them starts the bounce
};

struct ControllerLook {
    MotionFamily family = MotionFamily::Pulse;
    FigureLook figure;
    BannerLook banner;
    HintLook hint;
    PulseLook pulse;
};

// How a sprite is painted. A sprite without a style in the table is a plain rectangle of its colour.
enum class SpriteShape {
    Box,     // a rectangle, its corners rounded by `roundness`
    Round,   // fully rounded ends: a pill, or a disc on a square
    Ring,    // a round outline `ring` thick
    Glow,    // a soft spot fading out from the middle
    Parts,   // rounded pieces, over a dark rim `rim` wide when it is above 0
    Stripes, // upright stripes in a dark frame `rim` wide, their colours picked by the sprite's name
};

struct SpriteStyle {
    SpriteShape shape = SpriteShape::Box;
    float roundness = 0.0f;         // Box: corner radius as a share of the shorter side
    float ring = 0.14f;             // Ring: thickness as a share of the shorter side
    std::vector<glm::vec4> parts;   // Parts: x, y, width, height as shares of the picture, from its corner
    float part_roundness = 0.5f;    // Parts: corner radius as a share of each part's shorter side
    float rim = 0.0f;               // Parts: rim, Stripes: frame; reference units
    int stripes = 3;                // Stripes: how many
    std::vector<glm::vec4> palette; // Stripes: the colours the name picks from (two at least)
};

// How a particle effect moves and looks; the game names its effects after what they show.
enum class ParticleMotion {
    Paper,   // a burst of tumbling paper squares that rises, spreads, flutters down and fades
    Puffs,   // soft grey puffs that rise and swell
    Blast,   // a flash, flying sparks and a cloud
    Flames,  // flickering flames wrapped round the object, looping
    Flash,   // a quick flash with a ring of sparks
    Shimmer, // a pulsing soft light
};

// A line painted on the top face of an object, from `from` to `to` in shares of the face along the
// object's own x and z axes (-0.5 to 0.5 from the face's centre), `width` world units wide; a ring when
// `radius` (world units) is above 0, round `from` (a spot when the width is twice the radius). Widths and
// radii stay what they say however the object is scaled.
struct SurfaceMark {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float width = 0.1f;
    float radius = 0.0f;
};

struct SurfaceLook {
    float bevel = 0.0f;      // boxes: edges rounded off over this many world units
    float grain = 0.0f;      // a fine speckle, 0..1 of the colour's brightness
    float band = 0.0f;       // bands this many world units long alternate along the object's z (0: none)
    float band_shade = 0.0f; // every other band this much darker, 0..1
    std::vector<SurfaceMark> marks;
    glm::vec4 mark_color{1.0f};
};

// A warning drawn round a dangerous object while it shows: a ring pulsing on the ground below it and, when
// `fuse`, a spitting spark on its top.
struct MarkerLook {
    glm::vec4 color{1.0f, 0.25f, 0.15f, 0.9f};
    float radius = 1.0f; // world units
    float pulse = 2.0f;  // beats a second
    bool fuse = false;
};

// What a side's figures wear over the colours their scene gives them, so the sides differ in pattern
// and lightness as well as hue.
enum class KitPattern {
    Plain,
    Hoops,   // bands of the trim colour round the shirt
    Sleeves, // the shirt's sleeves and collar in the trim colour
};

struct KitLook {
    KitPattern pattern = KitPattern::Plain;
    glm::vec4 trim{1.0f};
    float shorts_shade = 1.0f; // the shorts' colour times this
    // The shirt kept at least this many CIE L* units lighter or darker than the ground (the colour of
    // the object `LookTable::kit_ground` names), on the side it already leans to: a colour a player
    // cannot tell from the pitch's hue still stands out by its lightness. 0: the shirt as given.
    float ground_gap = 0.0f;
};

// What the screen and the figures do when a sound cue plays: the camera punches in and shakes, the world
// flashes; the figure nearest the cue's object squashes; the figures of a kit cheer or slump.
struct CueLook {
    float squash = 0.0f; // a share of the height, for the figure nearest `LookTable::cue_object`
    std::string cheers;  // the kit (its name in `LookTable::kits`) whose figures jump for joy
    std::string slumps;  // the kit whose figures hang their heads
    float punch = 0.0f;  // world units the camera is pushed towards what it looks at
    float flash = 0.0f;  // 0..1: how much light the flash adds over the world
    glm::vec4 flash_color{1.0f, 0.97f, 0.88f, 1.0f};
    // Above 0: the cue adds to a punch begun at most this many seconds before and does nothing alone
    // (a match's result right after its deciding goal makes that goal's punch the stronger one).
    float only_after = 0.0f;
};

// A small burst the presentation draws where a cue placed in the world plays (a rebound off a wall):
// `motion` played once, `size` world units across, for `seconds` of game time.
struct CueBurst {
    ParticleMotion motion = ParticleMotion::Flash;
    float size = 0.5f;
    float seconds = 0.3f;
    glm::vec4 color{1.0f};
};

// A scene drawn from an eye the presentation circles slowly round a point, looking at it, in place of
// its camera's own place (which the scene keeps): a backdrop that lives.
struct CameraOrbit {
    glm::vec3 centre{0.0f};
    float radius = 20.0f; // world units, level with the centre
    float height = 15.0f; // above it
    float degrees_per_second = 6.0f;
    float start_degrees = 0.0f; // 0: from -z, behind the centre
};

// An object the presentation sends rebounding to and fro across a rectangle of the ground round where it
// stands (a ball in a backdrop), at `speed` world units a second.
struct Rebounder {
    glm::vec2 half_size{4.0f, 8.0f}; // x and z
    float speed = 7.0f;
    glm::vec2 heading{0.6f, 0.8f};
};

// A UI element that moves on its own from the scene's start: the logo drops in, a button beats.
enum class UiLoopKind {
    DropIn, // from above, after `delay`, settling with a bounce
    Beat,   // a steady swell and ease, `rate` beats a second
};

struct UiLoop {
    UiLoopKind kind = UiLoopKind::Beat;
    float delay = 0.0f; // seconds after the scene's start
    float rate = 1.2f;
};

struct LookTable {
    std::map<std::string, ControllerLook, std::less<>> controllers;
    std::map<std::string, SpriteStyle, std::less<>> sprites;          // by the whole name
    std::map<std::string, SpriteStyle, std::less<>> sprite_prefixes;  // by the start of the name
    std::map<std::string, ParticleMotion, std::less<>> particles;     // by a ParticleEffect's `kind`
    std::map<std::string, SurfaceLook, std::less<>> surfaces;         // by the object's whole name
    std::map<std::string, SurfaceLook, std::less<>> surface_prefixes; // by the start of its name
    SurfaceLook box_surface;                                          // a box no listed name starts
    // Warnings round objects by the start of their name or their parent's (a bomb's mesh is its child).
    std::map<std::string, MarkerLook, std::less<>> markers;
    std::string figure_controller;
    std::string ui_controller;
    std::string other_controller;
    // A humanoid wears the kit of the longest listed start of its object's name or of the nearest
    // ancestor's that has one; none: its scene's colours alone.
    std::map<std::string, KitLook, std::less<>> kits;
    std::map<std::string, CueLook, std::less<>> cues;         // by the sound cue's name
    std::string cue_object;                                   // where the cues that squash a figure happen
    std::map<std::string, CueBurst, std::less<>> cue_bursts;  // by the name of a cue played in the world
    std::map<std::string, CameraOrbit, std::less<>> orbits;   // by scene name
    std::map<std::string, Rebounder, std::less<>> rebounders; // by object name
    std::map<std::string, UiLoop, std::less<>> ui_loops;      // by "Parent/Name" of the element
    // Meshes whose parts hidden behind opaque ones show through them, by "Parent/Name" of the object:
    // how strongly (0..1).
    std::map<std::string, float, std::less<>> seen_through;
    std::string kit_ground; // the object whose colour the kits' `ground_gap` keeps away from
    // Spheres of a smaller radius than this (world units) cast shadows; larger ones are scenery. 0: no
    // sphere casts one.
    float shadowed_sphere_radius = 0.0f;

    // The entry named `name`, or null.
    const ControllerLook* controller(std::string_view name) const {
        const auto it = controllers.find(name);
        return it == controllers.end() ? nullptr : &it->second;
    }
    // How strongly the hidden parts of object `name` under `parent` show through (seen_through); 0: not.
    float seen_through_of(std::string_view parent, std::string_view name) const {
        for (const auto& [key, strength] : seen_through)
            if (key.size() == parent.size() + 1 + name.size() && key.starts_with(parent) &&
                key[parent.size()] == '/' && key.ends_with(name))
                return strength;
        return 0.0f;
    }
    // The style of sprite `name`: its own, else that of the longest listed start of it; null for none.
    const SpriteStyle* sprite(std::string_view name) const {
        if (const auto it = sprites.find(name); it != sprites.end())
            return &it->second;
        const SpriteStyle* found = nullptr;
        std::size_t longest = 0;
        for (const auto& [start, style] : sprite_prefixes)
            if (start.size() >= longest && name.starts_with(start)) {
                found = &style;
                longest = start.size();
            }
        return found;
    }
    // The finish of a lit object named `name` that draws `is_box`: its name's own, else that of the
    // longest listed start of the name, else the box surface for a box; null for a plain surface.
    const SurfaceLook* surface(std::string_view name, bool is_box) const {
        if (const auto it = surfaces.find(name); it != surfaces.end())
            return &it->second;
        const SurfaceLook* found = nullptr;
        std::size_t longest = 0;
        for (const auto& [start, look] : surface_prefixes)
            if (start.size() >= longest && name.starts_with(start)) {
                found = &look;
                longest = start.size();
            }
        return found ? found : is_box ? &box_surface : nullptr;
    }
    // The warning drawn round an object named `name` under a parent named `parent`; null for none.
    const MarkerLook* marker(std::string_view name, std::string_view parent) const {
        for (const auto& [start, look] : markers)
            if (name.starts_with(start) || (!parent.empty() && parent.starts_with(start)))
                return &look;
        return nullptr;
    }
    // How the effect of kind `kind` moves; null when the table does not know it (it draws nothing).
    const ParticleMotion* particle(std::string_view kind) const {
        const auto it = particles.find(kind);
        return it == particles.end() ? nullptr : &it->second;
    }
};

} // namespace engine
