#pragma once
// How the presentation animates what a game's scenes name. The engine brings the motions (a figure that
// runs, throws, tumbles and cheers; a banner that counts down, bursts or drops in, holds and leaves; a
// hand that taps or sweeps; a bounce); the game fills this table with its own controller names, the
// animator parameters and triggers each motion reads, and the banner's texts and timing, so the same
// presentation would draw another game from another table. The table is plain data, read each frame.
//
// An Animator's `controller` names its entry; an empty name picks `figure_controller` for an object that
// draws a humanoid, `ui_controller` for a UI element and `other_controller` for anything else. An
// animator whose controller the table does not hold holds still.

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

struct LookTable {
    std::map<std::string, ControllerLook, std::less<>> controllers;
    std::string figure_controller;
    std::string ui_controller;
    std::string other_controller;

    // The entry of `name`, or null when the table holds none.
    const ControllerLook* controller(std::string_view name) const {
        const auto it = controllers.find(name);
        return it == controllers.end() ? nullptr : &it->second;
    }
};

} // namespace engine
