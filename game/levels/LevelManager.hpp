#pragma once
// The level manager: owns the player's progress (tutorial step, level number, part, template index,
// random mode), keeps it in the persistent store and puts the level template of each match into the
// scene. A level is two matches, part 1 and part 2, each on its own template; a fresh store starts with
// the tutorial level, then the regular templates follow in list order and, once the list has been played
// through, at random (never the last one of the list).
//
// The match controller decides when the progress moves: it calls NextLevel() after a won match, lowers
// the part itself before a restart, and asks for Save() and MatchSetup() at every match reset.

#include "platform/core/World.hpp"

#include <string_view>
#include <vector>

class FreeRound;
class Tutorial;

namespace engine {
class Image;
class Text;
} // namespace engine

class LevelManager : public engine::Component {
public:
    static constexpr std::string_view type_name = "LevelManager";
    // Load() runs before GameManager's start(): the match reset works on the copy Load() instantiates.
    static constexpr int execution_order = -100;

    // The live level manager; reads null once it is destroyed (a scene reload), until the next registers.
    static inline engine::Ref<LevelManager> instance;
    // The store key of the tutorial step, and the step that, read from the store, means the tutorial was
    // finished: tutorial mode never starts.
    static constexpr std::string_view tutorial_step_key = "tutNum";
    static constexpr int tutorial_skipped_step = 5;
    // The stored step that ends the tutorial at the next match: the regular levels follow.
    static constexpr int tutorial_over_step = 1;
    // The store key of the level number, and the highest one a store may hold: far past any real progress,
    // and far enough from the top of an int that counting on from it stays safe.
    static constexpr std::string_view level_number_key = "lvlNum";
    static constexpr int max_level_number = 1'000'000;

    bool testLvl = false;
    engine::TemplateRef testLevel;
    std::vector<engine::TemplateRef> level_Tutorial;
    std::vector<engine::TemplateRef> levels;
    int lvlCount = 0;
    int lvlNum = 1;
    int partLvl = 1;
    engine::Image* partPoint01 = nullptr;
    engine::Image* partPoint02 = nullptr;
    engine::GameObject* matchPanel = nullptr;
    engine::Text* leguaTxt = nullptr;
    engine::Color openC{1.0f};
    engine::Color closeC{1.0f};
    engine::GameObject* currentLvl = nullptr;
    Tutorial* tutorial = nullptr;
    bool matchChange = false;
    bool randomMode = false;
    int part1Lvl = -1;

    // Reads the progress, sets GameManager::tutorialMode and instantiates this scene load's template.
    void Load();
    // Sets the five store keys; the store writes them to disk at the end of the frame.
    void Save();
    // Shows "Level N" and the match panel and instantiates levels[lvlCount].
    void LevelCalculate();
    // Shows "Tutorial" and instantiates the tutorial template of the current step, or leaves tutorial
    // mode when the tutorial is over.
    void TutLevelCalculate();
    // Moves the progress on by one match, replaces the level copy and resets the match.
    void NextLevel();
    // Colours the two part markers by partLvl.
    void MatchSetup();
    // The template a lost part 2 is replayed on: the one its part 1 was played on. Unknown (a store from
    // before the key was kept), the template before this one, as in list order.
    int FirstPartTemplate() const;
    // At a won part 2: keeps the level's two templates for the level map where list order cannot tell
    // them (random mode). Nothing in a free round, which plays a level already kept.
    void KeepWonLevel();
    // The round from the level map being played in this scene, or null in the game's own progression.
    FreeRound* Round() const;

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void start() override;

private:
    void instantiate_level(const engine::TemplateRef& level);
    // A free round plays what it names, on this manager's templates, and moves no progress.
    void load_round(FreeRound& round);
    void next_in_round(FreeRound& round);
    void replay_part(const FreeRound& round);
    void practice_step(FreeRound& round);
    void destroy_current();
    void leave_tutorial();
    // Brings a stored part or level number the game cannot play back to one it can, with one log line.
    void repair_stored_part();
    void advance_template_index();
    void advance_part();
};
