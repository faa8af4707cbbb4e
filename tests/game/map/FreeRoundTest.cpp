// Rounds from the level map on the shipped scenes: a won level replayed on the templates it was played on,
// both parts, back to the map; the practice of tutorial steps 2 to 4; every way back. None of it moves a
// key of the progress, and the stars a replay earns are kept.

#include "game/levels/FreeRound.hpp"

#include "game/RegisterGame.hpp"
#include "game/levels/LevelHistory.hpp"
#include "game/levels/LevelStars.hpp"
#include "game/levels/Tutorial.hpp"
#include "game/map/LevelMap.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/core/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Store = std::map<std::string, int>;

// The store without the stars and bests of won levels, which a replay may raise.
Store progress_of(const engine::Prefs& prefs) {
    Store progress;
    for (const auto& [key, value] : prefs.entries())
        if (!key.starts_with("stars_") && !key.starts_with("bestWin_"))
            progress[key] = value;
    return progress;
}

// Buttons call through the program's method registry: the game's calls go there once (the components
// into a registry of no use here, since the assets have their own).
void register_calls_once() {
    static const bool registered = [] {
        engine::ComponentRegistry unused;
        register_game_components(unused, engine::method_registry());
        return true;
    }();
    (void)registered;
}

// The title scene of the shipped assets on a store holding `prefs`, its first frame run.
class ShippedTitle {
public:
    explicit ShippedTitle(const Store& prefs) : world(7) {
        register_calls_once();
        world.log().set_echo(false);
        game.assets.attach(world);
        auto& store = world.system<engine::Prefs>();
        for (const auto& [key, value] : prefs)
            store.set_int(key, value);
        EXPECT_TRUE(world.load_scene("title"));
        world.tick();
    }

    engine::Prefs& store() { return world.system<engine::Prefs>(); }
    LevelMap* map() { return world.find_object_of_type<LevelMap>(); }
    bool on_map() {
        LevelMap* found = map();
        return world.scene_name() == "title" && found && found->panel && found->panel->active_in_hierarchy();
    }
    GameManager& gm() { return *GameManager::instance; }
    LevelManager& levels() { return *LevelManager::instance; }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.tick();
    }
    // The file name of the template the level manager has put in the scene: "level_03".
    std::string playing() { return levels().currentLvl ? levels().currentLvl->name() : std::string("none"); }
    std::string regular(int index) {
        return std::filesystem::path(levels().levels.at(static_cast<std::size_t>(index)).file)
            .stem()
            .string();
    }
    // Through the countdown, then the player scores the goals the match needs.
    void win_match() {
        gm().StartGame();
        frames(125);
        gm().Goal();
        gm().scorePlayer = gm().curGoal;
        gm().Score();
        frames(2);
    }
    void lose_match() {
        gm().StartGame();
        frames(125);
        gm().Goal();
        gm().scoreEnemy = gm().curGoal;
        gm().Score();
        frames(2);
    }
    std::string label(const std::string& path) {
        engine::GameObject* object = world.find_path(path);
        const auto* text = object ? object->get_component<engine::Text>() : nullptr;
        return text ? text->text : "no label at " + path;
    }
    void click(const std::string& path) {
        engine::GameObject* object = world.find_path(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->get_component<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->click()) << path;
        frames(2);
    }

    test::GameAssets game;
    engine::World world;
};

} // namespace

// Both parts on the level's own templates, then the map again; the progress exactly as it was.
TEST(FreeRound, AReplayFromTheMapMovesNoProgressAndKeepsItsStars) {
    struct Case {
        const char* name;
        Store store;
        int level;
        int part1;
        int part2;
    };
    const Case cases[] = {
        // Nothing stored at all: the round must not write the progress a first reset would.
        {"a fresh store", {}, 1, 0, 1},
        {"mid-game, in part 2 of level 4",
         {{"tutNum", 5}, {"lvlNum", 4}, {"partLvl", 2}, {"lvlCount", 7}, {"part1Lvl", 6}, {"random", 0}},
         2,
         2,
         3},
        {"random mode, the level's templates kept",
         {{"tutNum", 5},
          {"lvlNum", 12},
          {"partLvl", 1},
          {"lvlCount", 3},
          {"part1Lvl", 3},
          {"random", 1},
          {level_history::template_key(10, 1), 9},
          {level_history::template_key(10, 2), 4}},
         10,
         9,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedTitle title(c.store);
        const Store before = progress_of(title.store());
        title.world.system<FreeRound>().start_replay(c.level, "title");
        title.world.request_scene_load("game");
        title.frames(2);
        ASSERT_EQ(title.world.scene_name(), "game");
        EXPECT_EQ(title.playing(), title.regular(c.part1));
        EXPECT_FALSE(title.gm().tutorialMode);
        EXPECT_EQ(title.levels().lvlNum, c.level);

        title.win_match();
        title.frames(100); // the won part 1 moves on after 1.5 s
        EXPECT_EQ(title.levels().partLvl, 2);
        EXPECT_EQ(title.playing(), title.regular(c.part2));
        EXPECT_EQ(progress_of(title.store()), before) << "after part 1";

        title.win_match();
        EXPECT_EQ(level_stars::read_best(title.store(), c.level).stars, 3);
        EXPECT_EQ(title.label("UI/WinPanel/WinP/NextButton/Caption"), "BACK TO MAP");
        EXPECT_EQ(title.label("UI/TopBar/Dock/MatchPanel/LevelLabel"), "Replay " + std::to_string(c.level));
        title.frames(120);
        title.click("UI/WinPanel/WinP/NextButton");
        EXPECT_TRUE(title.on_map());
        EXPECT_EQ(progress_of(title.store()), before);
        EXPECT_EQ(level_stars::read_best(title.store(), c.level).stars, 3) << "the replay's stars are kept";
        EXPECT_FALSE(title.world.system<FreeRound>().active());
    }
}

TEST(FreeRound, AReplayLostInPart2StartsAgainFromPart1AndHomeLandsOnTheMap) {
    const Store store{{"tutNum", 5}, {"lvlNum", 5}, {"partLvl", 1}, {"lvlCount", 8}, {"random", 0}};
    ShippedTitle title(store);
    const Store before = progress_of(title.store());
    title.map()->OpenMap();
    title.map()->Choose(3);
    title.frames(2);
    ASSERT_EQ(title.playing(), title.regular(4));
    title.win_match();
    title.frames(100);
    ASSERT_EQ(title.playing(), title.regular(5));
    title.lose_match();
    title.frames(120);
    title.click("UI/WinPanel/LoseP/RestartButton");
    EXPECT_EQ(title.levels().partLvl, 1);
    EXPECT_EQ(title.levels().lvlNum, 3);
    EXPECT_EQ(title.playing(), title.regular(4));
    EXPECT_EQ(progress_of(title.store()), before);

    title.gm().StartGame();
    title.frames(130);
    title.gm().PauseGame(true);
    title.frames(2);
    title.click("UI/WinPanel/PausePanel/HomeButton");
    EXPECT_TRUE(title.on_map());
    EXPECT_EQ(progress_of(title.store()), before);

    title.click("UI/LevelMap/Map/Footer/MapBackButton");
    title.click("UI/PlayButton");
    EXPECT_EQ(title.playing(), title.regular(8)) << "PLAY goes on with the game's own progress";
}

TEST(FreeRound, PracticePlaysTutorialSteps2To4WithTheirHintsThenTheMap) {
    const Store store{{"tutNum", 5}, {"lvlNum", 3}, {"partLvl", 2}, {"lvlCount", 5}, {"part1Lvl", 4}};
    ShippedTitle title(store);
    const Store before = progress_of(title.store());
    title.map()->OpenMap();
    title.click("UI/LevelMap/Map/Footer/PracticeButton");
    for (int step = 2; step <= 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(title.world.scene_name(), "game");
        EXPECT_TRUE(title.gm().tutorialMode);
        EXPECT_EQ(title.world.find_object_of_type<Tutorial>()->tutNum, step);
        EXPECT_EQ(title.playing(), "tutorial_0" + std::to_string(step));
        if (step == 3) {
            // A lost step is played again.
            title.lose_match();
            title.frames(120);
            title.click("UI/WinPanel/LoseP/RestartButton");
            EXPECT_EQ(title.playing(), "tutorial_03");
        }
        title.win_match();
        title.frames(100);
        EXPECT_EQ(progress_of(title.store()), before);
    }
    EXPECT_TRUE(title.on_map());
    EXPECT_EQ(progress_of(title.store()), before);
}

TEST(FreeRound, AWinInRandomModeKeepsTheLevelsTemplatesForTheMap) {
    ShippedTitle title({{"tutNum", 5}, {"lvlNum", 9}, {"partLvl", 1}, {"lvlCount", 6}, {"random", 1}});
    title.click("UI/PlayButton");
    ASSERT_EQ(title.playing(), title.regular(6));
    title.win_match();
    title.frames(100);
    const int part2 = title.levels().lvlCount;
    title.win_match();
    EXPECT_EQ(title.label("UI/WinPanel/WinP/NextButton/Caption"), "NEXT LEVEL");
    EXPECT_EQ(title.label("UI/TopBar/Dock/MatchPanel/LevelLabel"), "Level 9");
    const level_history::Templates kept = level_history::played_on(title.store(), 9, 15);
    EXPECT_EQ(kept.part1, 6);
    EXPECT_EQ(kept.part2, part2);
}
