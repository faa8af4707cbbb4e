// Whole runs of the program on the real assets, from the title scene: the launcher's click through an
// input script, the analytics object carried into the game scene, and the event log the start-ups leave.

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Values shaped like the real ones, so a leak would be plain to see.
const nlohmann::json keys = {
    {"REBOUND_ATTRIBUTION_DEV_KEY", "Qw7RpLm2XvBn9TsKd4HcYe"},
    {"REBOUND_ATTRIBUTION_ANDROID_PACKAGE", "com.studio.secretpackage"},
    {"REBOUND_AGENT_ANDROID_API_KEY", "AGIUAUCU5Y8Y8P7G4E2G"},
    {"REBOUND_GAME_ANALYTICS_GAME_KEY", "gamekey0123456789abcdef"},
    {"REBOUND_GAME_ANALYTICS_SECRET_KEY", "secretkey0123456789abcdef"},
};

// A file that cannot be opened reads as an empty string rather than raising an error.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Expects one complete JSON value on each line, since parse throws on an empty or cut-off line. A
// file that cannot be opened gives an empty vector, which the callers' checks on sizes or contents
// then catch.
std::vector<nlohmann::json> read_lines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Compares the whole path, so "PlayButton" alone does not find "UI/PlayButton". The result points
// into `dump` and is good only while that value lives; nullptr means no object has the path.
// `dump` must hold "objects", because [] on a const json value cannot add a missing key.
const nlohmann::json* find_object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& object : dump["objects"])
        if (object["path"] == path)
            return &object;
    return nullptr;
}

// Points the program's user data folder at the test's own for the length of a test.
class UserDataFolder {
public:
    explicit UserDataFolder(const fs::path& folder) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_old = old;
        // This changes the test process's own environment; the program sees it because
        // start_rebound forks and calls execv, which passes the environment on.
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~UserDataFolder() {
        if (m_old)
            setenv("XDG_DATA_HOME", m_old->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    // Stays empty when the variable was not set before, so that the destructor unsets it instead
    // of leaving it set to an empty string.
    std::optional<std::string> m_old;
};

class TitleToGameRun : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so `user` is already usable here. Each test
    // thus begins with a full set of keys, and a test that wants none removes the file before its
    // run.
    TitleToGameRun() {
        fs::create_directories(user / "rebound");
        std::ofstream(user / "rebound" / "settings.json") << keys.dump();
        fs::permissions(user / "rebound" / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
    }

    // Puts the shared options in front of the test's own. The dump lands in the same temporary
    // folder that run_rebound uses as the working folder and for the captured stdout and stderr.
    test::RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"--data", assets.string(), "--headless", "--dump", dir.file("dump.jsonl")});
        return test::run_rebound(args, dir.path());
    }

    const fs::path assets = fs::path(REBOUND_SOURCE_DIR) / "assets";
    test::TempDir dir;
    const fs::path user = dir.path() / "user";
    const fs::path event_log = user / "rebound" / "events.jsonl";
    // Has to be declared after `user`, from which it is initialised. Members are destroyed in
    // reverse order, so the environment is restored before `dir` removes the folder.
    UserDataFolder user_data{user};
};

} // namespace

TEST_F(TitleToGameRun, TheLauncherLeadsIntoTheGameWithTheServicesKept) {
    // The unnamed stream is closed at the end of this statement, so the script is completely
    // written before the program starts.
    std::ofstream(dir.file("input.jsonl")) << R"({"frame": 5, "click": "UI/PlayButton"})" << '\n';
    // The dump at frame 4 comes before the click at frame 5 and shows the title scene. The second
    // one is written without being asked for by frame, as in the run below that passes no
    // --dump-at, and shows the scene the click led to.
    const auto result = run({"--frames", "8", "--dump-at", "4", "--input", dir.file("input.jsonl"), "--log",
                             dir.file("log.txt")});
    ASSERT_EQ(result.status, 0) << result.err;

    const auto dumps = read_lines(dir.file("dump.jsonl"));
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["scene"], "title") << "a run without --scene starts in the title scene";
    ASSERT_NE(find_object(dumps[0], "UI/PlayButton"), nullptr);
    const nlohmann::json& game = dumps[1];
    EXPECT_EQ(game["scene"], "game");
    EXPECT_NE(find_object(game, "GameManager"), nullptr);
    EXPECT_NE(find_object(game, "LevelManager"), nullptr);
    EXPECT_EQ(find_object(game, "UI/PlayButton"), nullptr) << "the title scene is gone";
    const nlohmann::json* services = find_object(game, "Services");
    ASSERT_NE(services, nullptr) << "the analytics object is kept across the load";
    for (const char* component : {"MyFacebookAnalytics", "MyGameAnalytics", "MyAppsFlyer", "MyFlurry"})
        EXPECT_TRUE((*services)["components"].contains(component)) << component;

    // A set ignores order and repeats, so the services may log in any sequence. The comparison is
    // still exact both ways: a missing triple fails it, and so does an unexpected one.
    std::set<std::tuple<std::string, std::string, std::string>> started;
    for (const auto& event : read_lines(event_log))
        started.emplace(event["service"], event["kind"], event["name"]);
    const std::set<std::tuple<std::string, std::string, std::string>> expected{
        {"app_events", "start", "initialize"},
        {"app_events", "activate", ""},
        {"game_analytics", "start", "initialize"},
        {"attribution", "start", "init"},
        {"agent", "start", "session"},
        {"agent", "event", "agent_check"},
        {"agent", "timed_event_end", "session_length"},
    };
    EXPECT_EQ(started, expected);

    struct stat info {};
    ASSERT_EQ(::stat(event_log.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and keeps the permissions; 0600 means read
    // and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Joining the outputs lets one search per key cover them together. On failure the message
    // gives the setting's name, not its value.
    const std::string everything = read_text(event_log) + read_text(dir.file("dump.jsonl")) +
                                   read_text(dir.file("log.txt")) + result.out + result.err;
    for (const auto& [name, value] : keys.items())
        EXPECT_EQ(everything.find(value.get<std::string>()), std::string::npos) << name << " leaked";
}

TEST_F(TitleToGameRun, SceneGameGoesStraightToTheGame) {
    // The keys are still in place here, so the absent Services object and event log come from
    // skipping the title scene, not from missing settings.
    const auto result = run({"--scene", "game", "--frames", "2"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto dumps = read_lines(dir.file("dump.jsonl"));
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["scene"], "game");
    EXPECT_NE(find_object(dumps[0], "GameManager"), nullptr);
    EXPECT_EQ(find_object(dumps[0], "Services"), nullptr);
    EXPECT_FALSE(fs::exists(event_log)) << "no start-up ran, so nothing was logged";
}

TEST_F(TitleToGameRun, WithoutKeysOnlyTheSocialClientStarts) {
    fs::remove(user / "rebound" / "settings.json");
    const auto result = run({"--frames", "2"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> services;
    for (const auto& event : read_lines(event_log))
        services.push_back(event["service"]);
    // A vector is compared here, not a set, so the count matters too: exactly two events, both
    // from app_events.
    EXPECT_EQ(services, (std::vector<std::string>{"app_events", "app_events"}));
    // The notice goes to the log, not the console: a run without keys prints nothing.
    EXPECT_EQ(result.err, "");
    std::string log;
    for (const auto& dump : read_lines(dir.file("dump.jsonl")))
        for (const auto& line : dump["log"])
            log += line.get<std::string>() + "\n";
    EXPECT_NE(log.find("MyAppsFlyer: DevKey is missing: set REBOUND_ATTRIBUTION_DEV_KEY"), std::string::npos)
        << log;
}

TEST_F(TitleToGameRun, VerboseShowsTheLogOnTheConsole) {
    fs::remove(user / "rebound" / "settings.json");
    // Same set-up as the test before, apart from --verbose, which makes the notice appear on
    // stderr where that test demands silence.
    const auto result = run({"--frames", "2", "--verbose"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("MyAppsFlyer: DevKey is missing"), std::string::npos) << result.err;
}
