#include "app/BrowserRunner.hpp"

#include "app/FramePacing.hpp"
#include "app/Session.hpp"
#include "game/match/GameManager.hpp"
#include "game/settings/PlayerSettings.hpp"
#include "platform/render/FrameTarget.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ReplayRequests.hpp"

#include <cstdio>
#include <emscripten.h>
#include <utility>

namespace {

// The one runner of the page, for rebound_state_dump(); set while its frames run.
BrowserRunner* running = nullptr;

// A page cannot sleep part of a frame: an animation frame that comes more than this share of a target
// frame early is let go by, and the next one runs the frame. Smaller gaps are the display's jitter.
constexpr double early_share = 0.25;

// The match whose play runs now: its countdown was started and nothing stops it. A controller fresh
// from a scene load reads stopGame false until its start() runs; startGame tells it apart.
GameManager* running_match() {
    GameManager* match = GameManager::instance.get();
    return match && match->startGame && !match->stopGame ? match : nullptr;
}

// A piece of the presenter's making takes about this long (more where one piece cannot be cut): the
// browser's frame stays responsive, and a phone's slower processor keeps the pieces short as well.
constexpr double piece_seconds = 0.008;

// A page cannot quit, so Esc backs out or pauses as P does (never the title's quit), and full screen is
// the browser's own.
FrameDriverOptions driver_options() {
    FrameDriverOptions options;
    options.escape = Shortcut::Pause;
    options.sound_when_asked = true; // at the player's first touch (web/phone.js)
    return options;
}

// The page's side (web/shell.js, web/page.js).
EM_JS(void, sync_store, (), { Module.syncStore(); });
EM_JS(void, tell_page_first_frame, (), {
    if (Module.onFirstFrame)
        Module.onFirstFrame();
});
EM_JS(void, tell_page_run_ended, (int status), {
    if (Module.onRunEnd)
        Module.onRunEnd(status);
});
EM_JS(void, share_replay_text, (const char* text), {
    if (Module.shareReplay)
        Module.shareReplay(UTF8ToString(text));
});
EM_JS(void, tell_page_replay_checked, (const char* verdict, bool exact), {
    if (Module.onReplayChecked)
        Module.onReplayChecked(UTF8ToString(verdict), !!exact);
});
EM_JS(void, tell_page_replay_left, (), {
    if (Module.onReplayBack)
        Module.onReplayBack();
});

WatchOptions page_watch_options() {
    WatchOptions options;
    options.share = [](const engine::Replay& replay) { share_replay_text(replay.to_text().c_str()); };
    return options;
}

// The controls' parts by the names the page's tests use ("Playback/Share").
std::optional<PlaybackControls::Part> control_named(std::string_view name) {
    using Part = PlaybackControls::Part;
    static constexpr std::pair<std::string_view, Part> parts[] = {
        {"Play", Part::Play},     {"Speed0", Part::Speed0}, {"Speed1", Part::Speed1},
        {"Speed2", Part::Speed2}, {"Speed3", Part::Speed3}, {"NextGoal", Part::NextGoal},
        {"Back", Part::Back},     {"Bar", Part::Bar},       {"Share", Part::Share}};
    for (const auto& [part_name, part] : parts)
        if (part_name == name)
            return part;
    return std::nullopt;
}

} // namespace

// The page's side of a phone's needs (web/library.js).
extern "C" {
double rebound_device_pixel_ratio();
void rebound_set_drawing_ratio(double ratio);
void rebound_vibrate(const int* pulses, int count);
void rebound_keep_screen_awake(bool awake);
}

std::unique_ptr<BrowserRunner> BrowserRunner::open(const Options& options, std::string& error) {
    engine::WindowOptions window_options;
    window_options.size = options.size;
    auto window = engine::Window::open(window_options, error);
    if (!window)
        return nullptr;
    return std::unique_ptr<BrowserRunner>(new BrowserRunner(std::move(window)));
}

bool BrowserRunner::prepare(Session& session, std::string& error) {
    if (!m_build)
        m_build = std::make_unique<engine::Presenter::Build>(
            *m_window, FrameDriver::presenter_options(session, driver_options()));
    if (!m_build->step(piece_seconds, error))
        return false;
    if (m_build->done()) {
        m_presenter = m_build->take();
        m_build.reset();
    }
    return true;
}

int BrowserRunner::run(Session& session) {
    std::string error;
    while (!ready())
        if (!prepare(session, error)) {
            std::fprintf(stderr, "rebound: %s\n", error.c_str());
            return 1;
        }
    m_driver = FrameDriver::start(session, std::move(m_presenter), driver_options());
    m_session = &session;

    auto& prefs = session.world().system<engine::Prefs>();
    prefs.set_after_write(sync_store);
    sync_store(); // what opening the store made: a new file, or a damaged one set aside
    if (session.keeps_matches()) {
        session.set_after_keeping_match(sync_store);
        session.world().system<engine::ReplayRequests>().offer_last_match();
    }

    engine::World& world = session.world();
    world.system<engine::Haptics>().set_device([](engine::HapticPattern pattern) {
        const std::span<const int> pulses = engine::vibration_pulses(pattern);
        rebound_vibrate(pulses.data(), static_cast<int>(pulses.size()));
    });
    m_drawing = DrawingSize(rebound_device_pixel_ratio(),
                            player_settings::is_on(world, player_settings::battery_saver_key),
                            engine::FrameTarget::software_context());
    m_drawn_ratio = m_drawing.ratio();
    rebound_set_drawing_ratio(m_drawn_ratio);

    running = this;
    // 0 frames per second: on the browser's animation frames. No simulated infinite loop: unwinding
    // through our frames would run their destructors. main() returns, and the page keeps running.
    emscripten_set_main_loop_arg(&BrowserRunner::on_animation_frame, this, 0, false);
    return 0;
}

int BrowserRunner::watch(ReplayRun& run) {
    if (!start_watching(run, page_watch_options()))
        return 1;
    running = this;
    emscripten_set_main_loop_arg(&BrowserRunner::on_animation_frame, this, 0, false);
    return 0;
}

void BrowserRunner::on_animation_frame(void* self) {
    static_cast<BrowserRunner*>(self)->animation_frame();
}

bool BrowserRunner::early(engine::World& world, double now, double last) {
    const int fps = world.time().target_frame_rate;
    return last >= 0.0 && fps > 0 && frame_pacing::wait_before_next(now - last, fps) > early_share / fps;
}

void BrowserRunner::animation_frame() {
    const double now = emscripten_get_now() / 1000.0;
    if (m_watch)
        return watch_frame(now);
    engine::World& world = m_session->world();
    if (early(world, now, m_driver->last_begin()))
        return;
    if (const double last = m_driver->last_begin(); last >= 0.0)
        follow_drawing_size(world, now - last);
    const FrameDriver::Step step = m_driver->frame(now);
    tell_page_of_first_frame();
    switch (step) {
    case FrameDriver::Step::Next:
        keep_screen_awake_in_play();
        if (auto* requests = world.find_system<engine::ReplayRequests>();
            requests && requests->take_last_match())
            watch_last_match();
        return;
    case FrameDriver::Step::Ended:
        return stop(0);
    case FrameDriver::Step::Failed:
        return stop(1);
    }
}

// The device's ratio and the battery saver are read every frame: a page moved to another screen, or the
// setting flipped, takes effect at once.
void BrowserRunner::follow_drawing_size(engine::World& world, double since_previous) {
    m_drawing.set_device_ratio(rebound_device_pixel_ratio());
    m_drawing.set_battery_saver(player_settings::is_on(world, player_settings::battery_saver_key));
    m_drawing.note_frame(since_previous, world.time().target_frame_rate);
    if (m_drawing.ratio() != m_drawn_ratio) {
        m_drawn_ratio = m_drawing.ratio();
        rebound_set_drawing_ratio(m_drawn_ratio);
    }
}

// Awake while play runs; on the title, at the start panel, in the countdown, paused and between matches
// the screen may sleep.
void BrowserRunner::keep_screen_awake_in_play() {
    const bool in_play = running_match() != nullptr;
    if (in_play != m_screen_awake) {
        m_screen_awake = in_play;
        rebound_keep_screen_awake(in_play);
    }
}

void BrowserRunner::watch_last_match() {
    const engine::Replay* replay = m_session->last_match();
    if (!replay) {
        std::fprintf(stderr, "rebound: WATCH REPLAY: no replay of the match just ended was kept\n");
        return;
    }
    // The game's world waits on its result panel, untouched, while the replay's plays beside it.
    m_driver->step_aside();
    m_aside.emplace();
    m_match_run = ReplayRun::open(ReplayRun::options_for_match(*m_session, *replay), *replay);
    WatchOptions options = page_watch_options();
    options.leave_after_end = 2.0;
    options.audio = m_driver->audio();
    if (!m_match_run || !start_watching(*m_match_run, std::move(options)))
        stop_watching();
}

bool BrowserRunner::start_watching(ReplayRun& run, WatchOptions options) {
    m_watched = &run;
    m_watch = std::make_unique<ReplayWatch>(*m_window, run, std::move(options));
    m_verdict_told = false;
    return m_watch->begin();
}

void BrowserRunner::watch_frame(double now) {
    if (early(m_watched->session().world(), now, m_watch->last_begin()))
        return;
    const bool watching = m_watch->frame(now);
    tell_page_of_first_frame();
    if (const WatchOutcome& outcome = m_watch->outcome(); outcome.checked && !m_verdict_told) {
        m_verdict_told = true;
        std::printf("%s%s\n", m_session ? "WATCH REPLAY: " : "replay: ", outcome.verdict.c_str());
        std::fflush(stdout);
        tell_page_replay_checked(outcome.verdict.c_str(), outcome.exact);
    }
    if (!watching)
        stop_watching();
}

void BrowserRunner::stop_watching() {
    if (m_watch)
        m_watch->finish();
    m_watch.reset();
    m_watched = nullptr;
    if (!m_session) {
        // A link's replay: the page goes on to the game.
        emscripten_cancel_main_loop();
        running = nullptr;
        tell_page_replay_left();
        return;
    }
    // The replay's world goes before the game's match controllers come back.
    m_match_run.reset();
    m_aside.reset();
    m_session->take_back_analytics();
    m_driver->step_back();
}

void BrowserRunner::tell_page_of_first_frame() {
    // The page's loading screen stays until the first frame is drawn.
    if (!std::exchange(m_drew_a_frame, true))
        tell_page_first_frame();
}

Session* BrowserRunner::shown() const {
    return m_watched ? &m_watched->session() : m_session;
}

void BrowserRunner::page_hidden() {
    if (m_watch) {
        // The replay plays on where it was when the page returns; the game's own play waits on its
        // result panel, so nothing of it runs.
        m_watch->forget_last_begin();
        if (m_session)
            m_session->world().system<engine::Prefs>().save();
        sync_store();
        return;
    }
    engine::World& world = m_session->world();
    // As the PAUSE button does; that button shows only a few frames into play.
    if (GameManager* match = running_match())
        match->PauseGame(true);
    world.system<engine::Prefs>().save();
    sync_store();
    // The next frame's interval would span the hidden time: it steps the world as the last one did, and
    // says nothing of how fast the page draws.
    m_driver->forget_last_begin();
    m_drawing.restart_timing();
    keep_screen_awake_in_play(); // paused now: the screen may sleep when the page returns
}

bool BrowserRunner::start_sound() {
    if (!m_driver)
        return true; // a link's replay sounds through a device of its own
    if (m_watch)
        return m_driver->audio() != nullptr; // else asked again once the game has the window back
    m_driver->open_sound();
    return true;
}

void BrowserRunner::stop(int status) {
    emscripten_cancel_main_loop();
    m_session->world().system<engine::Haptics>().set_device(nullptr);
    if (m_screen_awake)
        rebound_keep_screen_awake(false);
    m_screen_awake = false;
    const int finished = m_driver->finish(status);
    sync_store(); // the replay --record wrote, after the store's last commit
    tell_page_run_ended(finished);
}

std::string BrowserRunner::drawing_size() const {
    return nlohmann::json{
        {"ratio", m_drawing.ratio()}, {"top", m_drawing.top_ratio()}, {"step", m_drawing.step()}}
        .dump();
}

std::string BrowserRunner::state_dump() const {
    return shown()->state_dump().dump();
}

std::string BrowserRunner::screen_rect(std::string_view path) const {
    const glm::vec2 screen = m_window->drawable_size();
    engine::Rect pixels;
    if (constexpr std::string_view controls = "Playback/"; path.starts_with(controls)) {
        const auto part = control_named(path.substr(controls.size()));
        if (!m_watch || !part)
            return "null";
        pixels = PlaybackControls::rect_of(*part, m_window->drawable_size(), true); // a page can share
    } else {
        Session& session = *shown();
        const engine::GameObject* object = session.world().find_path(path);
        const auto* rect = object ? object->get_component<engine::RectTransform>() : nullptr;
        if (!rect)
            return "null";
        engine::CanvasScaler scaler;
        scaler.reference_resolution = session.project().ui.reference_resolution;
        pixels = rect->screen_rect(screen, scaler);
    }
    // Fractions of the canvas from its top-left corner, as the page measures it.
    nlohmann::json out = {{"x", pixels.min.x / screen.x},
                          {"y", 1.0f - pixels.max().y / screen.y},
                          {"width", pixels.size.x / screen.x},
                          {"height", pixels.size.y / screen.y}};
    return out.dump();
}

// The page reads the game's state through these. Each text lasts until the next call of one of them.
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

// The drawing size now (BrowserRunner::drawing_size); null before the first frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rebound_drawing_size() {
    exported_text = running ? running->drawing_size() : "null";
    return exported_text.c_str();
}

// The player touched, clicked or pressed a key: the page may sound now (web/phone.js). 0 while the game
// is still starting: the page asks again at the next touch.
extern "C" EMSCRIPTEN_KEEPALIVE int rebound_start_sound() {
    if (!running)
        return 0;
    return running->start_sound() ? 1 : 0;
}

// The page was hidden or is being unloaded (web/phone.js).
extern "C" EMSCRIPTEN_KEEPALIVE void rebound_page_hidden() {
    if (running)
        running->page_hidden();
}
