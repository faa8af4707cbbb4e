#include "app/BrowserRunner.hpp"

#include "app/FramePacing.hpp"
#include "app/Session.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"

#include <cstdio>
#include <emscripten.h>

namespace {

// The one runner of the page, for rebound_state_dump(); set while its frames run.
BrowserRunner* running = nullptr;

// A page cannot sleep part of a frame: an animation frame that comes more than this share of a target
// frame early is let go by, and the next one runs the frame. Smaller gaps are the display's jitter.
constexpr double early_share = 0.25;

// The page's side (web/shell.js, web/page.js).
EM_JS(void, sync_store, (), { Module.syncStore(); });
EM_JS(void, tell_page_run_ended, (int status), {
    if (Module.onRunEnd)
        Module.onRunEnd(status);
});

} // namespace

std::unique_ptr<BrowserRunner> BrowserRunner::open(const Options& options, std::string& error) {
    engine::WindowOptions window_options;
    window_options.size = options.size;
    auto window = engine::Window::open(window_options, error);
    if (!window)
        return nullptr;
    return std::unique_ptr<BrowserRunner>(new BrowserRunner(std::move(window)));
}

int BrowserRunner::run(Session& session) {
    // A page cannot quit, so Esc backs out or pauses as P does (never the title's quit), and full screen
    // is the browser's own.
    FrameDriverOptions options;
    options.escape = Shortcut::Pause;
    std::string error;
    m_driver = FrameDriver::start(session, *m_window, std::move(options), error);
    if (!m_driver) {
        std::fprintf(stderr, "rebound: %s\n", error.c_str());
        return 1;
    }
    m_session = &session;

    auto& prefs = session.world().system<engine::Prefs>();
    prefs.set_after_write(sync_store);
    sync_store(); // what opening the store made: a new file, or a damaged one set aside

    running = this;
    // 0 frames per second: on the browser's animation frames. No simulated infinite loop: unwinding
    // through our frames would run their destructors. main() returns, and the page keeps running.
    emscripten_set_main_loop_arg(&BrowserRunner::on_animation_frame, this, 0, false);
    return 0;
}

void BrowserRunner::on_animation_frame(void* self) {
    static_cast<BrowserRunner*>(self)->animation_frame();
}

void BrowserRunner::animation_frame() {
    const double now = emscripten_get_now() / 1000.0;
    if (const double last = m_driver->last_begin(); last >= 0.0) {
        const int fps = m_session->world().time().target_frame_rate;
        if (fps > 0 && frame_pacing::wait_before_next(now - last, fps) > early_share / fps)
            return;
    }
    switch (m_driver->frame(now)) {
    case FrameDriver::Step::Next:
        return;
    case FrameDriver::Step::Ended:
        return stop(0);
    case FrameDriver::Step::Failed:
        return stop(1);
    }
}

void BrowserRunner::stop(int status) {
    emscripten_cancel_main_loop();
    tell_page_run_ended(m_driver->finish(status));
}

std::string BrowserRunner::state_dump() const {
    return m_session->state_dump().dump();
}

std::string BrowserRunner::screen_rect(std::string_view path) const {
    engine::World& world = m_session->world();
    const engine::GameObject* object = world.find_path(path);
    const auto* rect = object ? object->get_component<engine::RectTransform>() : nullptr;
    if (!rect)
        return "null";
    engine::CanvasScaler scaler;
    scaler.reference_resolution = m_session->project().ui.reference_resolution;
    const glm::vec2 screen = m_window->drawable_size();
    const engine::Rect pixels = rect->screen_rect(screen, scaler);
    // Fractions of the canvas from its top-left corner, as the page measures it.
    nlohmann::json out = {{"x", pixels.min.x / screen.x},
                          {"y", 1.0f - pixels.max().y / screen.y},
                          {"width", pixels.size.x / screen.x},
                          {"height", pixels.size.y / screen.y}};
    return out.dump();
}

// The page reads the game's state through these. Each text lasts until the next call of either.
namespace {
std::string exported_text;
}

// The same JSON object a --dump line holds; null before the first frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rebound_state_dump() {
    exported_text = running ? running->state_dump() : "null";
    return exported_text.c_str();
}

// {"x", "y", "width", "height"} of the UI object at `path` ("UI/PlayButton"), in fractions of the canvas
// from its top-left corner; null when there is no such object with a rectangle.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rebound_screen_rect(const char* path) {
    exported_text = running ? running->screen_rect(path) : "null";
    return exported_text.c_str();
}
