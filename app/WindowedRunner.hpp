#pragma once
// Runs a session in a window at real time: the frames of FrameDriver.hpp in a blocking loop, paced to the
// world's target frame rate when the display does not hold it with vsync.
// A run ends when the window is closed, Ctrl+C is pressed, the script or the title's Esc quits, or
// --frames is reached; --screenshot then writes the last frame. Keys press the scene's buttons
// (KeyShortcuts.hpp); F11 switches full screen. Sound goes to the default audio device.

#include "app/FrameDriver.hpp"
#include "app/Runner.hpp"
#include "platform/render/Window.hpp"

#include <memory>
#include <string>

class WindowedRunner final : public Runner {
public:
    // Opens the window; null with a one-line `error` when no display or GL context can be had.
    static std::unique_ptr<WindowedRunner> open(const Options& options, std::string& error);

    int run(Session& session) override;
    bool windowed() const override { return true; }

private:
    // Plays the replay of the match just ended over the window, then hands the window back to the run.
    void watch_last_match(Session& session, FrameDriver& driver);

    WindowedRunner(std::unique_ptr<engine::Window> window, std::string screenshot)
        : m_window(std::move(window)), m_screenshot(std::move(screenshot)) {}

    std::unique_ptr<engine::Window> m_window;
    std::string m_screenshot; // where to write the last frame; empty for none
};
