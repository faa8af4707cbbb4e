// The player is told what happened to their saved progress: once, in plain words, over the title, the
// start panel or the pause panel, never over play; a run with nothing to tell holds no notice at all.

#include "game/notice/ProgressNotice.hpp"

#include "app/KeyShortcuts.hpp"
#include "app/Session.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/TempDir.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>

namespace {

// The card is the part of the notice that the player sees, so the tests ask for its path when they
// mean what is on screen.
constexpr const char* card = "UI/ProgressNotice/Notice/Card";
constexpr const char* message = "UI/ProgressNotice/Notice/Card/Message";

// Opens a scene on the given save file, which may be damaged or out of reach; the session must
// still open for the notice to be seen.
std::unique_ptr<Session> open_scene(const std::string& scene, const std::string& save) {
    Options options;
    options.headless = true;
    options.data = std::string(REBOUND_SOURCE_DIR) + "/assets";
    options.scene = scene;
    options.seed = 3;
    options.save = save;
    options.prefs = {{"tutNum", 5}};
    auto session = Session::open(options);
    // Some tests bring about storage errors on purpose, so the log is not echoed into the test
    // output.
    if (session)
        session->world().log().set_echo(false);
    return session;
}

void frames(engine::World& world, int count) {
    for (int i = 0; i < count; ++i)
        world.tick(engine::World::headless_frame_seconds);
}

bool shown(engine::World& world, const std::string& path) {
    return world.find_path(path) != nullptr; // finds only objects active in the hierarchy
}

void click(engine::World& world, const std::string& name) {
    engine::GameObject* object = world.find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->get_component<engine::Button>()->click()) << name;
}

// The card's words as one reads them across its line breaks.
std::string read_message(engine::World& world) {
    const engine::GameObject* label = world.find_path(message);
    if (!label)
        return {};
    std::string text = label->get_component<engine::Text>()->plain_text();
    // A phrase such as "could not be read" may be wrapped in the middle; with spaces for line
    // breaks it can be searched for in one piece.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Whether the card names `file`, which may be broken over lines anywhere.
bool names_file(const std::string& words, const std::string& file) {
    // Spaces and line breaks are dropped from both sides, so a name split into prog and ress.db
    // still matches progress.db. Real spaces in a name are lost as well; the last test compares
    // those exactly.
    const auto squeezed = [](std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
    };
    return squeezed(words).find(squeezed(file)) != std::string::npos;
}

// Searches all objects for the component, so a notice that waits with its card hidden counts here
// though shown says no.
bool has_notice(engine::World& world) {
    const auto objects = world.all_objects();
    return std::any_of(objects.begin(), objects.end(),
                       [](const engine::GameObject* o) { return o->get_component<ProgressNotice>(); });
}

} // namespace

TEST(ProgressNotice, ADamagedStoreIsToldOnceOnTheTitleWithWhereTheOldFileIsKept) {
    test::TempDir dir;
    const std::string store = dir.file("progress.db");
    // A line of plain text is no SQLite database, so the store cannot be read as one. The stream
    // is a temporary and closes at the end of this statement, before the session opens the file.
    std::ofstream(store) << "lvlNum=4\n";
    auto session = open_scene("title", store);
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    frames(world, 2);

    ASSERT_TRUE(shown(world, card));
    const std::string words = read_message(world);
    EXPECT_NE(words.find("could not be read"), std::string::npos) << words;
    EXPECT_TRUE(names_file(words, store + ".damaged-1")) << words;

    // Enter puts the notice away, not the PLAY under it.
    EXPECT_TRUE(apply_shortcut(world, Shortcut::Primary));
    frames(world, 2);
    EXPECT_FALSE(shown(world, card));
    EXPECT_EQ(world.scene_name(), "title");

    click(world, "PlayButton");
    frames(world, 3);
    ASSERT_EQ(world.scene_name(), "game");
    EXPECT_FALSE(has_notice(world)) << "told once: the next scene has nothing to tell";
}

TEST(ProgressNotice, AStoreThatCannotBeOpenedIsToldOnTheStartPanel) {
    test::TempDir dir;
    // The folder named missing is never created by the test, so the database file cannot be opened
    // there.
    auto session = open_scene("game", dir.file("missing/progress.db"));
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    frames(world, 2);
    ASSERT_TRUE(shown(world, "UI/StartPanel"));
    ASSERT_TRUE(shown(world, card));
    const std::string words = read_message(world);
    EXPECT_NE(words.find("will not be kept"), std::string::npos) << words;
    EXPECT_TRUE(names_file(words, dir.file("missing/progress.db"))) << words;

    click(world, "NoticeOkButton");
    frames(world, 1);
    EXPECT_FALSE(shown(world, card));
}

TEST(ProgressNotice, ARunWithNothingToTellHoldsNoNotice) {
    test::TempDir dir;
    // Neither start is a fault: a file that does not exist yet, in a folder that does, is simply a
    // new store.
    for (const std::string& save : {std::string(), dir.file("progress.db")}) {
        auto session = open_scene("title", save);
        ASSERT_NE(session, nullptr);
        frames(session->world(), 3);
        EXPECT_FALSE(has_notice(session->world())) << save;
    }
}

TEST(ProgressNotice, ASaveThatFailsInPlayIsToldAtThePauseAndNotOverPlay) {
    test::TempDir dir;
    const std::string store = dir.file("progress.db");
    auto session = open_scene("game", store);
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    frames(world, 2);
    click(world, "StartButton");
    frames(world, 130);
    ASSERT_FALSE(GameManager::instance->stopGame) << "in play after the countdown";
    ASSERT_TRUE(shown(world, "UI/PauseButton"));

    // Another program holds the file locked: the next save fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, and holds it until the
    // ROLLBACK. The preference has to change and the frames have to run in between, or the save
    // would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    world.system<engine::Prefs>().set_int("musicOn", 0);
    frames(world, 3);
    // ROLLBACK frees the file without having changed anything in it.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(has_notice(world));
    EXPECT_FALSE(shown(world, card)) << "never over play";

    click(world, "PauseButton");
    frames(world, 1);
    ASSERT_TRUE(shown(world, card));
    const std::string words = read_message(world);
    EXPECT_NE(words.find("could not be saved"), std::string::npos) << words;
    EXPECT_TRUE(names_file(words, store)) << words;

    // Resume is pressed without OK on the notice, and still the next pause must not show it again:
    // having been on screen counts as told.
    click(world, "ResumeButton");
    frames(world, 30); // the pause button comes back within a few frames of play
    EXPECT_FALSE(shown(world, card)) << "play went on";
    click(world, "PauseButton");
    frames(world, 1);
    EXPECT_FALSE(shown(world, card)) << "told once";
}

// However long the file's name, the card's lines keep to its width, and the name reads back whole.
TEST(ProgressNotice, LongNamesAreBrokenIntoLinesOfTheCardsWidth) {
    // The name has 122 characters, so at 30 a line it needs at least five lines.
    const std::string name = "/home/player/.local/share/rebound/a folder with a long name/"
                             "progress-with-an-even-longer-file-name-than-that.db.damaged-12";
    // The words are made from a report built by hand, with no scene or store. Its file is the kept
    // name without the ending.
    engine::StoreReport report;
    report.file = name.substr(0, name.size() - std::string(".damaged-12").size());
    report.kept_as = name;
    const std::string words = ProgressNotice::words_for({report}, 30);
    std::istringstream lines(words);
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 30u) << line;
        // The lines are joined with nothing between them, so a break inside the name may neither
        // drop a character nor add one, not even at the spaces in the folder's name.
        joined += line;
    }
    EXPECT_NE(joined.find(name), std::string::npos) << words;
}
