#include "app/BrowserRunner.hpp"

#include "app/FramePacing.hpp"
#include "app/KeyShortcuts.hpp"
#include "app/Session.hpp"
#include "game/looks/GameLooks.hpp"
#include "platform/services/Sound.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenLayout.hpp"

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
    engine::World& world = session.world();
    engine::PresenterOptions options;
    options.scaler = world.system<engine::ScreenLayout>().scaler;
    options.looks = game_looks();
    std::string error;
    m_presenter = engine::Presenter::create(*m_window, options, error);
    if (!m_presenter) {
        std::fprintf(stderr, "rebound: %s\n", error.c_str());
        return 1;
    }
    m_session = &session;
    m_scripted = world.system<engine::Pointer>().source() != nullptr;
    if (!m_scripted)
        m_presenter->use_device_pointer(world);

    // Sound through the page's Web Audio, which the browser starts at the player's first touch; without
    // it the game plays on silent.
    engine::Sound& sound = world.system<engine::Sound>();
    m_audio = engine::AudioDevice::open(error);
    if (m_audio)
        m_audio->start(sound.start_output(m_audio->sample_rate()));
    else
        world.log().line("sound: " + error + "; playing without sound");

    auto& prefs = world.system<engine::Prefs>();
    prefs.set_after_write(sync_store);
    sync_store(); // what opening the store made: a new file, or a damaged one set aside

    m_frame_seconds = engine::World::headless_frame_seconds;
    world.set_render_hook(
        [this](engine::World& w) { m_presenter->render(w, static_cast<float>(m_frame_seconds)); });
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
    engine::World& world = m_session->world();
    const double now = emscripten_get_now() / 1000.0;
    if (m_last_begin >= 0.0) {
        const int fps = world.time().target_frame_rate;
        const double since = now - m_last_begin;
        if (fps > 0 && frame_pacing::wait_before_next(since, fps) > early_share / fps)
            return;
        m_frame_seconds = frame_pacing::frame_seconds(since, m_scripted);
    }
    m_last_begin = now;

    m_presenter->pump_events(world);
    for (const engine::Key key : m_presenter->pressed_keys())
        apply_key(world, key);
    if (world.quit_requested())
        return stop(0);
    world.tick(m_frame_seconds);
    if (!m_session->after_frame())
        return stop(1);
    if (m_session->done())
        stop(0);
}

// The desktop's keys, but for two: a page cannot quit, so Esc backs out or pauses as P does (never the
// title's quit), and full screen is the browser's own.
void BrowserRunner::apply_key(engine::World& world, engine::Key key) {
    switch (key) {
    case engine::Key::Space:
    case engine::Key::Enter:
        apply_shortcut(world, Shortcut::Primary);
        return;
    case engine::Key::Escape:
    case engine::Key::P:
        apply_shortcut(world, Shortcut::Pause);
        return;
    case engine::Key::F11:
        return;
    }
}

void BrowserRunner::stop(int status) {
    emscripten_cancel_main_loop();
    m_session->world().set_render_hook(nullptr);
    m_audio.reset(); // no callback runs once the device is closed: the mixer may go
    m_session->world().system<engine::Sound>().stop_output();
    if (!m_session->finish())
        status = 1;
    tell_page_run_ended(status);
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
