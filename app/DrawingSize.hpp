#pragma once
// How many drawing-buffer pixels the page gives each CSS pixel of its canvas. The top ratio is the
// device's pixel ratio capped at 2 (1 with the player's battery saver on): past 2 a phone's screen
// shows little more, and every pixel costs drawing time and battery. When frames miss their time the
// ratio steps down, to three quarters and then half of the top; when they keep time for a while it steps
// back up. A step up that misses at once makes the next try wait twice as long, so a page on the edge
// settles instead of swinging. On a software GL (the browser draws on the processor, every pixel paid
// for) it starts at the lowest step and rises as frames keep time. The game's layout and input are in
// fractions of the canvas, so a step changes only how sharp the picture is.
//
// Frames are judged in windows of `window_frames`: a window misses when its median interval between
// frames is more than half a target frame late (a lone slow frame, a scene load, counts for nothing),
// and keeps time when its median is within a tenth of a target frame.

#include <array>
#include <vector>

class DrawingSize {
public:
    static constexpr double normal_cap = 2.0;
    static constexpr double saver_cap = 1.0;
    static constexpr std::array<double, 3> steps{1.0, 0.75, 0.5}; // shares of the top ratio
    static constexpr int window_frames = 30;
    static constexpr int windows_before_raise = 8; // about 4 s at 60 frames a second
    static constexpr int longest_raise_wait = 64;

    DrawingSize(double device_ratio, bool battery_saver, bool software_gl = false);

    // The ratio to draw at now.
    double ratio() const { return top_ratio() * steps[m_step]; }
    double top_ratio() const;
    int step() const { return m_step; }

    // A new device ratio or battery saver setting starts again from the first step, with fresh timing.
    void set_device_ratio(double device_ratio);
    void set_battery_saver(bool on);

    // One frame began `interval` seconds after the previous one, for a world aiming at `target_fps`
    // frames a second. True when the ratio changed.
    bool note_frame(double interval, int target_fps);
    // Forgets the frames so far: after the page was hidden, the gap says nothing about drawing.
    void restart_timing();

private:
    bool judge_window(double target_seconds);

    double m_device_ratio;
    bool m_battery_saver;
    int m_first_step; // the top, or the lowest step on a software GL
    int m_step;
    int m_kept_windows = 0;
    int m_raise_wait = windows_before_raise;
    int m_windows_since_raise = -1; // -1: no raise yet on trial
    std::vector<double> m_intervals;
};
