/*
 * Builds one run of the game from its options and carries it to its end. open() creates the
 * session and set_up() fills it in a fixed order: assets, input script, test level, dump file,
 * world and systems, store, first scene, recorder; a step that fails gives the caller null. After
 * that, before_frame() and after_frame() bracket each tick of the world, letting the replay
 * player, the recorder and the dump see the frame, until done() holds and finish() writes what is
 * left. Script, bot and replay player share one pointer, which has a single source at a time.
 */
#include "app/Session.hpp"

#include "app/ArenaWatch.hpp"
#include "app/DataFolder.hpp"
#include "app/ProgressNoticeHost.hpp"
#include "app/Registration.hpp"
#include "app/TestLevelSwitch.hpp"
#include "game/levels/FirstTimeCardsSwitch.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/looks/GameSounds.hpp"
#include "game/looks/MusicDirector.hpp"
#include "game/settings/PlayerSettings.hpp"
#include "platform/core/Excerpt.hpp"
#include "platform/core/Registry.hpp"
#include "platform/services/EventLogTransport.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Sound.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/ScreenLayout.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

void print_faults(const engine::DataErrors& errors) {
    for (const engine::DataError& error : errors)
        std::fprintf(stderr, "%s\n", error.to_string().c_str());
}

void print(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// A --scene value naming a file rather than a scene of the assets folder.
bool is_scene_file(const std::string& scene) {
    // "game" is a scene's name; "drafts/game" and "game.json" are files.
    return scene.find('/') != std::string::npos || scene.ends_with(".json");
}

// Seeds a run without --seed, so that such runs differ from one another.
std::uint64_t clock_seed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

// The project is loaded in set_up(), which can report a failure; until that has made the world,
// world() must not be called.
Session::Session(const std::filesystem::path& data)
    : m_assets(data, engine::component_registry(), engine::method_registry()) {}

std::unique_ptr<Session> Session::open(const Options& options) {
    register_all_components();
    const auto data = find_data_folder(options.data);
    if (!data)
        return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Session> session(new Session(*data));
    if (!session->set_up(options))
        return nullptr;
    return session;
}

bool Session::set_up(const Options& options) {
    engine::DataErrors errors;
    if (!m_assets.load_project(errors)) {
        print_faults(errors);
        return false;
    }

    // Refused up front because use_autoplay() gives way quietly to a source already set: the
    // script would drive and --autoplay would do nothing.
    if (options.autoplay && !options.input.empty()) {
        print("rebound: --autoplay and --input both drive the pointer; give one of them");
        return false;
    }
    if (!options.input.empty()) {
        std::vector<std::string> faults;
        m_script = engine::InputScript::load(options.input, faults);
        // Printed whether or not a script came back; only a missing script stops the run.
        for (const std::string& fault : faults)
            print(fault);
        if (!m_script)
            return false;
    }

    engine::TemplateRef test_level;
    std::string test_level_read; // the file --test-level reads, as the log names it
    if (!options.test_level.empty()) {
        // A path under the assets folder ("levels/level_02.json") names a template as data does; a
        // draft elsewhere is read from its own path.
        const std::string& given = options.test_level;
        std::error_code error;
        // Joining an absolute path to the root yields that absolute path, so without the
        // is_relative() test any existing absolute path would pass as one under the assets folder.
        const bool under_assets = std::filesystem::path(given).is_relative() &&
                                  std::filesystem::is_regular_file(m_assets.root() / given, error);
        const bool draft =
            !under_assets && std::filesystem::is_regular_file(given, error) && !m_assets.relative_path(given);
        // A path that names no file is no draft either: it goes to load_template(), and the
        // failure is reported below.
        const std::string file = draft ? given : m_assets.relative_path(given).value_or(given);
        test_level = {file, draft ? m_assets.load_file(given, errors) : m_assets.load_template(file, errors)};
        test_level_read = draft ? given : (m_assets.root() / file).string();
        print_faults(errors); // its warnings, when it loads
        // A load can fail without leaving a fault in the list; the line printed then keeps the run
        // from stopping without a word.
        if (!test_level) {
            if (errors.empty())
                print("rebound: --test-level " + engine::excerpt(options.test_level, engine::name_bytes) +
                      ": cannot load the template");
            return false;
        }
    }

    if (!options.dump.empty()) {
        m_dump = std::make_unique<DumpFile>(options.dump_every.value_or(0), options.dump_at);
        if (!m_dump->open(options.dump)) {
            print("rebound: --dump " + engine::excerpt(options.dump, engine::name_bytes) +
                  ": cannot write the file");
            return false;
        }
    }

    m_world = std::make_unique<engine::World>(options.seed.value_or(clock_seed()));
    engine::World& world = *m_world;
    // The console shows the log's warnings and errors, and the app's own faults; the whole log shows with
    // --verbose and goes to --log.
    world.log().set_echo(options.verbose ? engine::Log::Echo::Everything : engine::Log::Echo::Warnings);
    // Opened before the systems are added and the scene is loaded, so that what they log reaches
    // the file too.
    if (!options.log.empty() && !world.log().open_file(options.log)) {
        print("rebound: --log " + engine::excerpt(options.log, engine::name_bytes) +
              ": cannot write the file");
        return false;
    }
    m_analytics_on = options.analytics;
    // The scope is made even with analytics off, then with a null transport. take_back_analytics()
    // repeats this choice from m_analytics_on.
    m_analytics.emplace(engine::analytics(), options.analytics
                                                 ? engine::EventLogTransport::in_user_data_folder(world.log())
                                                 : nullptr);
    world.set_screen_size(options.size);
    engine::CanvasScaler& scaler = world.system<engine::ScreenLayout>().scaler;
    scaler.reference_resolution = m_assets.project().ui.reference_resolution;
    if (options.safe_area)
        scaler.safe_area = {
            static_cast<float>(options.safe_area->x), static_cast<float>(options.safe_area->y),
            static_cast<float>(options.safe_area->z), static_cast<float>(options.safe_area->w)};
    // attach() gets the path only when --scene names a file: the same string load_first_scene()
    // later hands to the world.
    m_assets.attach(world, is_scene_file(options.scene) ? options.scene : std::string());
    if (options.check_arena)
        world.add_system<ArenaWatch>(); // after the physics system, which attach made
    world.system<FirstTimeCardsSwitch>().on = !options.headless || options.first_time_cards;

    engine::Pointer& pointer = world.system<engine::Pointer>();
    if (m_script)
        pointer.set_source(&*m_script);
    if (options.autoplay)
        use_autoplay(options.autoplay_idle);
    // A --test-level run plays on a store of its own, in memory: the player's progress is neither read nor
    // moved by a designer's run.
    auto& prefs = options.save.empty() || test_level ? world.add_system<engine::Prefs>()
                                                     : world.add_system<engine::Prefs>(options.save);
    // Set over what the store already holds, so --pref wins over saved values, and before the
    // scene loads, so the scene finds them.
    for (const auto& [key, value] : options.prefs)
        prefs.set_int(key, value);
    // Saved now as well as in finish(), so the --pref values do not depend on the run reaching its
    // end.
    prefs.save();
    if (!add_progress_notice())
        return false;
    world.system<engine::Haptics>();
    define_game_sounds(world.system<engine::Sound>());
    world.system<MusicDirector>();
    apply_player_settings(world);
    if (test_level) {
        world.log().line("--test-level reads " + engine::excerpt(test_level_read, engine::name_bytes));
        const bool step_given = std::any_of(options.prefs.begin(), options.prefs.end(), [](const auto& pref) {
            return pref.first == LevelManager::tutorial_step_key;
        });
        // Must be added before the first scene loads, as load_first_scene() looks the switch up to
        // apply it.
        world.add_system<TestLevelSwitch>(test_level, m_assets.project(), step_given);
    }

    if (!options.screenshot.empty() && options.headless)
        print("rebound: --screenshot needs a window; none is taken in a headless run");
    // --frames wins; a headless run without it gets 600 frames; a window without it has no limit
    // and runs until a quit is asked for.
    m_frame_limit = options.frames;
    if (!m_frame_limit && options.headless)
        m_frame_limit = default_headless_frames;
    m_dumper.emplace(m_assets.project());
    if (!options.record.empty() && test_level) {
        print("rebound: --record and --test-level: a replay plays the saved progress's levels; give one of "
              "them");
        return false;
    }
    // The store as the scene finds it: what a replay writes to its store before loading the scene.
    const engine::Prefs::Entries store_at_start = prefs.entries();
    if (!load_first_scene(options))
        return false;
    if (!options.record.empty()) {
        // Written at the end; checked now, so a run that cannot keep its replay says so before it plays.
        std::FILE* file = std::fopen(options.record.c_str(), "wb");
        if (!file) {
            print("rebound: --record " + engine::excerpt(options.record, engine::name_bytes) +
                  ": cannot write the file");
            return false;
        }
        std::fclose(file);
        // Set only when a replay file is wanted: write_replay() takes an empty name to mean there
        // is nothing to write.
        m_record = options.record;
    }
    // A replay plays the saved progress's levels, so a test-level run keeps no matches; unlike
    // --record, this does not stop the run.
    if (!options.replays.empty() && !test_level)
        m_ring.emplace(options.replays);
    // One recorder serves both --record and the ring. It is made after the scene has loaded, so
    // that the world can name the default scene chosen, yet it gets the store as it was before
    // loading. The last argument records whether the bot is playing.
    if (!options.record.empty() || m_ring) {
        m_recorder.emplace(world, m_assets.project(), REBOUND_VERSION, store_at_start,
                           options.scene.empty() ? m_world->scene_name() : options.scene, options.safe_area,
                           m_bot.has_value());
    }
    return true;
}

bool Session::add_progress_notice() {
    // An assets folder without the notice (a designer's, a test's) plays on; the console's warnings
    // still say what happened to the store.
    std::error_code missing;
    // With an error_code the check does not throw: a file that cannot be looked up counts as
    // missing.
    if (!std::filesystem::is_regular_file(m_assets.root() / ProgressNoticeHost::template_file, missing))
        return true;
    engine::DataErrors errors;
    auto notice = m_assets.load_template(ProgressNoticeHost::template_file, errors);
    // Unlike a missing notice, one that is there but does not load stops the run.
    if (!notice) {
        print_faults(errors);
        return false;
    }
    m_world->add_system<ProgressNoticeHost>(std::move(notice));
    return true;
}

void Session::take_back_analytics() {
    // Ended explicitly first: emplace() evaluates its arguments before it destroys the old scope,
    // so the new event log would otherwise be made while the old one still stood.
    m_analytics.reset();
    m_analytics.emplace(engine::analytics(),
                        m_analytics_on ? engine::EventLogTransport::in_user_data_folder(m_world->log())
                                       : nullptr);
}

void Session::use_autoplay(bool idle) {
    engine::Pointer& pointer = m_world->system<engine::Pointer>();
    // The source may be the script, a replay's player or the bot of an earlier call. In each case
    // m_bot is left as it is, so the pointer's address into it stays good.
    if (pointer.source())
        return;
    m_bot.emplace(m_world->system<engine::ScreenLayout>().scaler, m_world->random().seed(), idle);
    pointer.set_source(&*m_bot);
}

bool Session::load_first_scene(const Options& options) {
    std::string scene = options.scene;
    if (scene.empty()) {
        // The order of default_scenes decides: a folder with game.json and demo.json but no
        // title.json plays "game".
        for (const std::string_view name : default_scenes) {
            std::error_code error;
            if (std::filesystem::is_regular_file(m_assets.root() / "scenes" / (std::string(name) + ".json"),
                                                 error)) {
                scene = name;
                break;
            }
        }
        if (scene.empty()) {
            print("rebound: " + engine::excerpt((m_assets.root() / "scenes").string(), engine::name_bytes) +
                  " holds none of the default scenes");
            return false;
        }
    }
    // Checked here first, so its faults go to stderr and stop the run before any frame.
    engine::DataErrors errors;
    const auto file =
        is_scene_file(scene) ? m_assets.load_file(scene, errors) : m_assets.load_scene(scene, errors);
    if (!file) {
        print_faults(errors);
        return false;
    }
    if (!m_world->load_scene(scene))
        return false;
    // This load happens outside any frame, so waiting for the switch's end_frame() would let the
    // level manager start without the test level.
    if (auto* level_switch = m_world->find_system<TestLevelSwitch>())
        level_switch->apply();
    return true;
}

// The limit is compared with frames already run: with 600, the run is done once frame_count reads
// 600. A limit of 0 is still a limit, and is reached at once.
bool Session::done() const {
    return m_world->quit_requested() || (m_frame_limit && m_world->time().frame_count >= *m_frame_limit);
}

// Callers check m_dump first. take() also uses up the log lines since the last dump, so a state
// taken and not written would lose them.
bool Session::write_dump() {
    if (!m_dump->write(m_world->time().frame_count, m_dumper->take(*m_world))) {
        print("rebound: cannot write the dump file");
        return false;
    }
    return true;
}

// Needs a player, not null. It takes the pointer over from a script or bot, and the replay's
// length replaces any earlier frame limit.
void Session::play(std::unique_ptr<ReplayPlayer> player) {
    m_player = std::move(player);
    // This bot belongs to the player, not to m_bot, so autoplaying() does not report it. It starts
    // from the world's seed, as use_autoplay()'s does.
    if (m_player->replay().autoplay)
        m_player->use_bot(std::make_unique<AutoplayBot>(m_world->system<engine::ScreenLayout>().scaler,
                                                        m_world->random().seed()));
    m_world->system<engine::Pointer>().set_source(m_player.get());
    m_frame_limit = m_player->replay().frames;
}

double Session::before_frame(double seconds) {
    if (m_player)
        seconds = m_player->before_frame(*m_world);
    // Comes after the player, whose length for the frame replaces the runner's: the recorder must
    // keep the seconds the frame really lasts.
    if (m_recorder)
        m_recorder->before_frame(*m_world, seconds);
    return seconds;
}

bool Session::after_frame() {
    if (m_recorder) {
        m_recorder->after_frame(*m_world);
        if (m_ring && m_recorder->match_ended())
            keep_match();
    }
    if (m_player)
        m_player->after_frame(*m_world);
    // Returns before the clearing below, because a dump holds what happened since the one before
    // it: with a dump due every 10 frames, the lines of the 9 between must stay. A frame with no
    // dump due counts as success.
    if (m_dump)
        return !m_dump->due(m_world->time().frame_count) || write_dump();
    // Nothing reads what happened since the previous frame: let it go, so a long run stays small.
    m_world->log().clear_recent();
    if (auto* haptics = m_world->find_system<engine::Haptics>())
        haptics->clear_recent();
    if (auto* sound = m_world->find_system<engine::Sound>())
        sound->clear_recent();
    return true;
}

bool Session::finish() {
    m_world->system<engine::Prefs>().save();
    // The result is held back rather than returned, so a replay that cannot be written does not
    // cost the run its last dump.
    const bool replay_written = !m_recorder || write_replay();
    return (!m_dump || write_dump()) && replay_written;
}

void Session::keep_match() {
    // Set before the ring is tried, so last_match() has the replay even when the disk refuses it.
    m_last_match = m_recorder->match_so_far(*m_world);
    std::string error;
    if (m_ring->add(m_last_match->to_text(), error)) {
        // A success ends the run of failures: fail, fail, success, fail prints two messages, not
        // three.
        m_ring_failing = false;
        if (m_after_keeping)
            m_after_keeping();
        return;
    }
    // Said once for a run of failures (a full disk): play goes on without the replay.
    if (!m_ring_failing)
        print("rebound: the match's replay is not kept: " + engine::excerpt(error, engine::name_bytes));
    m_ring_failing = true;
}

bool Session::write_replay() {
    // The recorder may be there for the ring alone.
    if (m_record.empty())
        return true;
    const std::string text = m_recorder->finish(*m_world).to_text();
    // The recording is over; a second finish() would find no recorder and count the replay as
    // written.
    m_recorder.reset();
    std::FILE* file = std::fopen(m_record.c_str(), "wb");
    const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose() flushes what fwrite() only buffered, so a full disk may show up here first.
    if (file && std::fclose(file) != 0)
        return false;
    if (!written)
        print("rebound: --record " + engine::excerpt(m_record, engine::name_bytes) +
              ": cannot write the file");
    return written;
}
