// The settings panel through the program, as a player uses it: its toggles hold across runs, reset asks
// first and then starts the tutorial again; and the program's console stays quiet.

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

// The dump file holds one JSON object per line. They are returned in file order, so back() is the
// run's latest dump.
std::vector<nlohmann::json> read_dumps(const std::string& path) {
    std::vector<nlohmann::json> dumps;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

// The result points into `dump`, so the dump must outlive it. It is null when no object has that
// path, and callers have to check before dereferencing.
const nlohmann::json* find_object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& object : dump["objects"])
        if (object["path"] == path)
            return &object;
    return nullptr;
}

// The "(missing)" text turns an absent object into a readable mismatch in the test's output
// instead of a null dereference.
std::string text_of(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* object = find_object(dump, path);
    return object ? (*object)["components"]["Text"]["text"].get<std::string>() : "(missing)";
}

// An object absent from the dump counts as inactive, so a false result does not tell whether the
// object exists.
bool active(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* object = find_object(dump, path);
    return object && (*object)["active"].get<bool>();
}

// GoogleTest builds a new fixture for each test, so each starts with its own empty folder. Runs
// within one test share that folder and so the same progress.db, which is how a second run sees
// what the first one saved.
class SettingsRun : public ::testing::Test {
protected:
    test::RunResult run(const std::string& script, std::vector<std::string> extra) {
        // The stream is a temporary, closed at the end of this statement, so the script is fully
        // on disk before the program starts. Each call replaces the previous script, and an empty
        // string leaves an empty file.
        std::ofstream(dir.file("input.jsonl")) << script;
        std::vector<std::string> args{"--data",
                                      assets,
                                      "--headless",
                                      "--save",
                                      dir.file("progress.db"),
                                      "--input",
                                      dir.file("input.jsonl"),
                                      "--dump",
                                      dir.file("dump.jsonl")};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::run_rebound(args, dir.path());
    }
    test::TempDir dir;
};

} // namespace

TEST_F(SettingsRun, TogglesHoldInTheNextRun) {
    // The panel is opened first, then one button is pressed per frame. Vibration starts on and is
    // pressed three times, going off, on and off again, which shows that it toggles both ways and
    // still ends at OFF. Sound is left alone as the control.
    const auto first = run("{\"frame\": 2, \"click\": \"SettingsButton\"}\n"
                           "{\"frame\": 3, \"click\": \"MusicButton\"}\n"
                           "{\"frame\": 4, \"click\": \"VibrationButton\"}\n"
                           "{\"frame\": 5, \"click\": \"VibrationButton\"}\n"
                           "{\"frame\": 6, \"click\": \"VibrationButton\"}\n"
                           "{\"frame\": 7, \"click\": \"BatterySaverButton\"}\n",
                           {"--frames", "9"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto shown = read_dumps(dir.file("dump.jsonl")).back();
    EXPECT_EQ(text_of(shown, "UI/Settings/SettingsPanel/MusicButton/Caption"), "MUSIC: OFF");
    EXPECT_EQ(text_of(shown, "UI/Settings/SettingsPanel/VibrationButton/Caption"), "VIBRATION: OFF");
    EXPECT_EQ(text_of(shown, "UI/Settings/SettingsPanel/EffectsButton/Caption"), "SOUND: ON");
    // The one setting that starts off: one press turns it on.
    EXPECT_EQ(text_of(shown, "UI/Settings/SettingsPanel/BatterySaverButton/Caption"), "BATTERY SAVER: ON");

    // The script is empty this time, so the settings seen here can only come from the store the
    // first run saved.
    const auto second = run("", {"--frames", "2"});
    ASSERT_EQ(second.status, 0) << second.err;
    const auto next = read_dumps(dir.file("dump.jsonl")).back();
    EXPECT_EQ(next["prefs"]["musicOn"], 0);
    EXPECT_EQ(next["prefs"]["vibrationOn"], 0);
    EXPECT_EQ(next["prefs"]["batterySaver"], 1);
    EXPECT_FALSE(next["prefs"].contains("soundOn")) << "never touched, so never written";
    EXPECT_EQ(text_of(next, "UI/Settings/SettingsPanel/MusicButton/Caption"), "MUSIC: OFF");
}

// Vibration off: the game still plays its haptics (the dump lists them) but no device, nor the log line
// standing in for one, gets them.
TEST_F(SettingsRun, VibrationOffStopsHapticsAtTheDeviceOnly) {
    // Calls the program directly rather than through run(), because this match needs neither a
    // click script nor a saved store.
    const auto run_without_script = test::run_rebound(
        {"--data", assets, "--headless", "--scene", "game", "--autoplay", "--frames", "900", "--pref",
         "tutNum=1", "--pref", "vibrationOn=0", "--seed", "3", "--dump", dir.file("dump.jsonl")},
        dir.path());
    ASSERT_EQ(run_without_script.status, 0) << run_without_script.err;
    const auto dump = read_dumps(dir.file("dump.jsonl")).back();
    // Without this check the loop below would prove nothing: a match that played no haptics would
    // have no such log lines either.
    EXPECT_FALSE(dump["haptics"].empty());
    // rfind with position 0 can match only at the very start, so this tests for the prefix;
    // "haptic:" later in a line does not count.
    for (const auto& line : dump["log"])
        EXPECT_EQ(line.get<std::string>().rfind("haptic:", 0), std::string::npos) << line;
}

TEST_F(SettingsRun, ResetAsksFirstThenStartsTheTutorialAgain) {
    const std::vector<std::string> progress{"--scene",  "game",   "--pref",     "tutNum=1", "--pref",
                                            "lvlNum=3", "--pref", "lvlCount=4", "--pref",   "partLvl=2"};
    auto args = progress;
    // These frames fall between the clicks. Frame 155 comes after ResetButton at 154 and before
    // ResetYesButton at 156, and 157 comes right after the confirmation. The third dump is the one
    // a run leaves at its end, so the list must hold three.
    args.insert(args.end(), {"--frames", "200", "--dump-at", "155,157"});
    const auto result = run("{\"frame\": 5, \"click\": \"StartButton\"}\n"
                            "{\"frame\": 150, \"click\": \"PauseButton\"}\n"
                            "{\"frame\": 152, \"click\": \"PauseSettingsButton\"}\n"
                            "{\"frame\": 154, \"click\": \"ResetButton\"}\n"
                            "{\"frame\": 156, \"click\": \"ResetYesButton\"}\n",
                            args);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto dumps = read_dumps(dir.file("dump.jsonl"));
    // Fatal on purpose, since the checks below index dumps[0] to dumps[2].
    ASSERT_EQ(dumps.size(), 3u);
    // Asked, not yet done.
    EXPECT_TRUE(active(dumps[0], "UI/Settings/SettingsPanel/ResetConfirm"));
    EXPECT_EQ(dumps[0]["prefs"]["lvlNum"], 3);
    // Done: the store holds a fresh progress and the game scene has started again, in the tutorial.
    for (const auto& [key, value] :
         {std::pair{"tutNum", 0}, {"lvlNum", 1}, {"partLvl", 1}, {"lvlCount", 0}, {"part1Lvl", 0}})
        EXPECT_EQ(dumps[1]["prefs"][key], value) << key;
    // The final dump is used here rather than the one at 157, which gives the restarted scene the
    // remaining frames to come up.
    const nlohmann::json* manager = find_object(dumps[2], "GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE((*manager)["components"]["GameManager"]["tutorialMode"].get<bool>());
    EXPECT_FALSE(active(dumps[2], "UI/Settings/SettingsPanel"));
}

TEST_F(SettingsRun, CancelLeavesTheProgressAlone) {
    const auto result = run("{\"frame\": 2, \"click\": \"SettingsButton\"}\n"
                            "{\"frame\": 3, \"click\": \"ResetButton\"}\n"
                            "{\"frame\": 4, \"click\": \"ResetNoButton\"}\n",
                            {"--pref", "lvlNum=3", "--pref", "tutNum=1", "--frames", "6"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto dump = read_dumps(dir.file("dump.jsonl")).back();
    // A confirmed reset would have put lvlNum back to 1, as the test above shows, so 3 means that
    // nothing was reset.
    EXPECT_EQ(dump["prefs"]["lvlNum"], 3);
    EXPECT_FALSE(active(dump, "UI/Settings/SettingsPanel/ResetConfirm"));
    EXPECT_TRUE(active(dump, "UI/Settings/SettingsPanel")) << "back on the settings, not closed";
}

// With no keys set and nothing wrong, a run prints nothing at all.
TEST(QuietRun, AHeadlessMatchPrintsNothing) {
    test::TempDir dir;
    const auto result =
        test::run_rebound({"--data", assets, "--headless", "--scene", "game", "--frames", "600"}, dir.path());
    // Not fatal, so that a failing run still gets its output and errors reported by the next two
    // checks.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST(QuietRun, VersionPrintsTheProgramAndItsVersion) {
    test::TempDir dir;
    const auto result = test::run_rebound({"--version"}, dir.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("rebound ", 0), 0u) << result.out;
    // The first newline must also be the last character, which allows one line only: in an output
    // of 10 characters it has to be at index 9. Output without a newline fails too.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << "one line";
}
