/*
 * Collects frame intervals until a window is full, judges it by its median, and moves the step
 * down at once on a miss but up only after a run of kept windows. A raise stays on trial for its
 * next two windows, which decides whether later raises wait longer. A changed device ratio or
 * saver setting drops the timing and returns to the first step.
 */
#include "app/DrawingSize.hpp"

#include <algorithm>

DrawingSize::DrawingSize(double device_ratio, bool battery_saver, bool software_gl)
    : m_device_ratio(device_ratio > 0.0 ? device_ratio : 1.0), m_battery_saver(battery_saver),
      m_first_step(software_gl ? static_cast<int>(steps.size()) - 1 : 0), m_step(m_first_step) {
    m_intervals.reserve(window_frames);
}

double DrawingSize::top_ratio() const {
    return std::min(m_device_ratio, m_battery_saver ? saver_cap : normal_cap);
}

void DrawingSize::set_device_ratio(double device_ratio) {
    if (device_ratio <= 0.0 || device_ratio == m_device_ratio)
        return;
    m_device_ratio = device_ratio;
    m_step = m_first_step;
    restart_timing();
}

void DrawingSize::set_battery_saver(bool on) {
    if (on == m_battery_saver)
        return;
    m_battery_saver = on;
    m_step = m_first_step;
    restart_timing();
}

// The step and m_raise_wait stay as they are, so a wait already doubled outlasts a restart.
void DrawingSize::restart_timing() {
    m_intervals.clear();
    m_kept_windows = 0;
    m_windows_since_raise = -1;
}

bool DrawingSize::note_frame(double interval, int target_fps) {
    if (target_fps <= 0)
        return false;
    m_intervals.push_back(interval);
    if (static_cast<int>(m_intervals.size()) < window_frames)
        return false;
    const bool changed = judge_window(1.0 / target_fps);
    m_intervals.clear();
    return changed;
}

bool DrawingSize::judge_window(double target_seconds) {
    // nth_element reorders the intervals, which does no harm as note_frame clears them next. Of 30
    // it picks index 15, the upper of the two middle ones.
    const auto middle = m_intervals.begin() + static_cast<long>(m_intervals.size() / 2);
    std::nth_element(m_intervals.begin(), middle, m_intervals.end());
    const double median = *middle;
    const bool on_trial = m_windows_since_raise >= 0;
    if (on_trial)
        ++m_windows_since_raise;

    // At 60 frames a second the target is 16.7 ms, so a median above 25 ms misses.
    if (median > 1.5 * target_seconds) {
        m_kept_windows = 0;
        // Misses soon after raises take the wait from 8 windows to 16, 32 and then 64, where it
        // stays.
        if (on_trial && m_windows_since_raise <= 2)
            m_raise_wait = std::min(2 * m_raise_wait, longest_raise_wait);
        m_windows_since_raise = -1;
        if (m_step + 1 >= static_cast<int>(steps.size()))
            return false;
        ++m_step;
        return true;
    }
    if (on_trial && m_windows_since_raise > 2)
        m_windows_since_raise = -1; // the raise held
    // Between 18.3 and 25 ms at 60 frames a second the step holds, but the count of kept windows
    // starts over.
    if (median > 1.1 * target_seconds) {
        m_kept_windows = 0;
        return false;
    }
    if (m_step == 0 || ++m_kept_windows < m_raise_wait)
        return false;
    m_kept_windows = 0;
    --m_step;
    m_windows_since_raise = 0;
    return true;
}
