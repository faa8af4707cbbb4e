#pragma once
// Runs a session in a web page: the canvas is the window, and the browser's animation frames drive the
// frames of FrameDriver.hpp, paced as the desktop window is (see FramePacing.hpp). run() hands the frames to
// the browser and returns at once: the runner and the session must outlive main(). The run ends when the page
// closes, or when the script quits or --frames is reached, which tells the page through Module.onRunEnd. Keys
// and sound are the desktop's (but see run()). The store is copied into the page's IndexedDB after each
// commit (Module.syncStore, web/shell.js). The page hears of the first frame drawn through
// Module.onFirstFrame, and keeps its loading screen until then.
//
// What a phone asks of the page (web/phone.js, web/library.js): a hidden page pauses running play and
// writes the store; the haptics reach navigator.vibrate; the screen is kept awake while play runs; and
// the drawing buffer's size follows DrawingSize, its ratio capped and stepped down when frames miss.
//
// Replays in the page: the last matches' replays are kept in the store's folder (so in IndexedDB, copied
// after each match), WATCH REPLAY on a result panel plays the match just ended over the game, which
// waits on its panel, and SHARE hands the replay watched to the page (Module.shareReplay), which makes
// a link of it. A page opened from such a link watches only that replay (watch()).

#include "app/DrawingSize.hpp"
#include "app/FrameDriver.hpp"
#include "app/MatchControllersAside.hpp"
#include "app/ReplayViewer.hpp"
#include "app/Runner.hpp"
#include "platform/render/Window.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class BrowserRunner final : public Runner {
public:
    // Opens the canvas's WebGL 2 context; null with a one-line `error` when there is none.
    static std::unique_ptr<BrowserRunner> open(const Options& options, std::string& error);

    // Makes the presenter a piece at a time, one piece a call, so that the page's start hands the browser
    // its frames back in between: call once an animation frame until ready(). False with a one-line
    // `error` when it cannot be made. run() makes at once whatever is left.
    bool prepare(Session& session, std::string& error);
    bool ready() const { return m_presenter != nullptr; }

    int run(Session& session) override;
    // Watches `run` (a replay from a link) with nothing beside it. At its end the page hears the check's
    // verdict (Module.onReplayChecked); BACK tells the page (Module.onReplayBack), which then plays.
    int watch(ReplayRun& run);

    // The state dump of the session shown now (a replay's while one is watched), as rebound_state_dump()
    // gives it to the page.
    std::string state_dump() const;
    // Where the UI object at `path` is on the canvas, as rebound_screen_rect() gives it to the page;
    // while a replay is watched "Playback/NAME" is that part of its controls (Play, Speed0 to Speed3,
    // NextGoal, Back, Bar, Share).
    std::string screen_rect(std::string_view path) const;
    // The page was hidden (web/phone.js): running play pauses, and the store is written now, since a
    // hidden page may be closed without another frame.
    void page_hidden();
    // The player's first touch, click or key (web/phone.js): the sound device opens, as a browser lets a
    // page sound only from then. False when it cannot yet (a replay watched over the game holds the
    // window): the page asks again at the next touch.
    bool start_sound();
    // {"ratio", "top", "step"} of the drawing size, for the page's tests.
    std::string drawing_size() const;

private:
    explicit BrowserRunner(std::unique_ptr<engine::Window> window) : m_window(std::move(window)) {}

    static void on_animation_frame(void* self);
    void animation_frame();
    void stop(int status);
    void follow_drawing_size(engine::World& world, double since_previous);
    void keep_screen_awake_in_play();
    // True when a target frame has not passed since `last` (negative: no frame yet) began.
    bool early(engine::World& world, double now, double last);
    // WATCH REPLAY: the game's world steps aside and the match just ended plays over it.
    void watch_last_match();
    bool start_watching(ReplayRun& run, WatchOptions options);
    void watch_frame(double now);
    // Watching ended: the game's world takes the window back, or a link's replay tells the page.
    void stop_watching();
    void tell_page_of_first_frame();
    // The session drawn now: the replay's while one is watched.
    Session* shown() const;

    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<engine::Presenter::Build> m_build;
    std::unique_ptr<engine::Presenter> m_presenter; // made, until run() hands it to the driver
    std::unique_ptr<FrameDriver> m_driver;
    Session* m_session = nullptr;
    // Watching a replay: the match's (made here) or a link's (made by the caller of watch()).
    std::optional<MatchControllersAside> m_aside;
    std::unique_ptr<ReplayRun> m_match_run;
    ReplayRun* m_watched = nullptr;
    std::unique_ptr<ReplayWatch> m_watch;
    bool m_verdict_told = false;
    DrawingSize m_drawing{1.0, false};
    double m_drawn_ratio = 0.0; // the ratio the page was last told
    bool m_screen_awake = false;
    bool m_drew_a_frame = false;
};
