#pragma once
// One window and presenter for a test program's GL tests, on the private X server. Tests call
// `window_or_skip()` first; it skips with the reason when no window can be had.

#include "game/looks/GameLooks.hpp"
#include "platform/render/Presenter.hpp"
#include "support/VirtualDisplay.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace test {

struct GlWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Presenter> presenter;
    std::string error;
};

// Made on first use, kept for the whole program: SDL's video layer prefers one window per process.
inline GlWindow& gl_window() {
    static GlWindow shared = [] {
        GlWindow w;
        VirtualDisplay& display = VirtualDisplay::shared();
        if (!display.ok()) {
            w.error = display.reason();
            return w;
        }
        engine::WindowOptions options;
        options.vsync = false;
        w.window = engine::Window::open(options, w.error);
        if (!w.window)
            return w;
        engine::PresenterOptions presenter;
        presenter.keep_frames = true;
        presenter.looks = game_looks();
        w.presenter = engine::Presenter::create(*w.window, presenter, w.error);
        return w;
    }();
    return shared;
}

#define REBOUND_WINDOW_OR_SKIP()                                                                             \
    do {                                                                                                     \
        if (!::test::gl_window().presenter)                                                                  \
            GTEST_SKIP() << "no window: " << ::test::gl_window().error;                                      \
    } while (false)

} // namespace test
