#include "game/levels/LevelManager.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/common/WrapIndex.hpp"
#include "game/levels/FreeRound.hpp"
#include "game/levels/LevelHistory.hpp"
#include "game/levels/Tutorial.hpp"
#include "game/match/GameManager.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <string>

using game::set_text;
using game::show;

namespace {

// Store keys of the progress.
constexpr std::string_view key_random = "random";
constexpr std::string_view key_lvlCount = "lvlCount";
constexpr std::string_view key_lvlNum = LevelManager::level_number_key;
constexpr std::string_view key_partLvl = "partLvl";
constexpr std::string_view key_tutNum = LevelManager::tutorial_step_key;
constexpr std::string_view key_part1Lvl = "part1Lvl";

constexpr int max_lvlNum = LevelManager::max_level_number;

void set_color(engine::Image* image, const engine::Color& color) {
    if (image)
        image->color = color;
}

} // namespace

void LevelManager::reflect(engine::Reflector& r) {
    using engine::Access;
    r.field("testLvl", testLvl, "play testLevel instead of what the progress names");
    r.field("testLevel", testLevel, "template of the test switch");
    r.field("level_Tutorial", level_Tutorial, "tutorial templates, by Tutorial::tutNum");
    r.field("levels", levels, "regular templates, by lvlCount; 1..264 entries");
    r.field("lvlCount", lvlCount, Access::State, "saved; index into levels (and the opponent names)");
    r.field("lvlNum", lvlNum, Access::State, "saved; level number shown, 1 for the first level");
    r.field("partLvl", partLvl, Access::State, "saved; part of the level, 1 or 2");
    r.field("partPoint01", partPoint01, "part marker of part 1");
    r.field("partPoint02", partPoint02, "part marker of part 2");
    r.field("matchPanel", matchPanel, "level label and markers; hidden in tutorial levels");
    r.field("leguaTxt", leguaTxt, "\"Level N\" or \"Tutorial\"");
    r.field("openC", openC, "marker of a part reached");
    r.field("closeC", closeC, "marker of a part not reached yet");
    r.field("currentLvl", currentLvl, Access::State, "the copy of the current template; a root object");
    r.field("tutorial", tutorial, Access::State, "the scene's tutorial hints, found at creation");
    r.field("matchChange", matchChange, Access::State, "NextLevel() has moved the part in this call");
    r.field("randomMode", randomMode, Access::State, "saved; templates are drawn at random");
    r.field("part1Lvl", part1Lvl, Access::State,
            "saved once known; template index part 1 of this level was played on; -1 while unknown");
}

void LevelManager::awake() {
    if (instance)
        return;
    instance = this;
    tutorial = world().find_object_of_type<Tutorial>();
}

void LevelManager::start() {
    // A second level manager would put a second level copy into the scene.
    if (instance.get() != this) {
        log("LevelManager: a second level manager in the scene does nothing; only the first is used");
        return;
    }
    Load();
}

void LevelManager::Load() {
    auto& prefs = world().system<engine::Prefs>();
    randomMode = prefs.has_key(key_random) && prefs.get_int(key_random) == 1;
    lvlCount = prefs.get_int(key_lvlCount, 0);
    lvlNum = prefs.get_int(key_lvlNum, 1);
    partLvl = prefs.get_int(key_partLvl, 1);
    part1Lvl = prefs.get_int(key_part1Lvl, -1);
    repair_stored_part();

    bool tutorial_mode = true;
    if (!tutorial) {
        // Without the hints component there is nowhere to keep the step: play the regular levels, and
        // leave the stored step alone (Save skips it).
        log("LevelManager: no Tutorial in the scene; the tutorial is skipped");
        tutorial_mode = false;
    } else if (prefs.has_key(key_tutNum)) {
        tutorial->tutNum = prefs.get_int(key_tutNum);
        tutorial_mode = tutorial->tutNum != tutorial_skipped_step;
    } else {
        tutorial->tutNum = 0;
    }
    if (GameManager* match = GameManager::instance.get())
        match->tutorialMode = tutorial_mode;
    if (FreeRound* round = Round()) {
        load_round(*round);
        return;
    }

    // The test template plays whatever the progress names; tutorial mode follows the stored step as
    // above, and the level label, the match panel and the part stay as they are.
    if (testLvl) {
        if (testLevel) {
            instantiate_level(testLevel);
            return;
        }
        log("LevelManager: testLvl is set but testLevel names no template; playing the saved progress");
    }
    if (tutorial_mode)
        TutLevelCalculate();
    else
        LevelCalculate();
}

void LevelManager::Save() {
    if (Round())
        return; // a round from the level map is played beside the progress
    // A lost part 2 on the first template lowers the index to -1: the template before the first is the
    // last one, so that is what is stored.
    if (!levels.empty())
        lvlCount = wrap_index(lvlCount, static_cast<int>(levels.size()));
    auto& prefs = world().system<engine::Prefs>();
    prefs.set_int(key_random, randomMode ? 1 : 0);
    prefs.set_int(key_lvlCount, lvlCount);
    prefs.set_int(key_lvlNum, lvlNum);
    prefs.set_int(key_partLvl, partLvl);
    if (tutorial)
        prefs.set_int(key_tutNum, tutorial->tutNum);
    if (part1Lvl >= 0)
        prefs.set_int(key_part1Lvl, part1Lvl);
}

// A damaged or hand-edited store may hold a part or level number no match leads to: a part other than 1 or
// 2 would never move on, and a level below 1 would show as such. Each is played from the nearest value
// the game can reach, and saved so with the rest.
void LevelManager::repair_stored_part() {
    if (partLvl != 1 && partLvl != 2) {
        log("LevelManager: saved partLvl " + std::to_string(partLvl) +
            " is not a part (1 or 2); playing part 1");
        partLvl = 1;
    }
    if (lvlNum < 1 || lvlNum > max_lvlNum) {
        const int playable = lvlNum < 1 ? 1 : max_lvlNum;
        log("LevelManager: saved lvlNum " + std::to_string(lvlNum) + " is outside 1.." +
            std::to_string(max_lvlNum) + "; playing level " + std::to_string(playable));
        lvlNum = playable;
    }
}

void LevelManager::LevelCalculate() {
    set_text(leguaTxt, "Level " + std::to_string(lvlNum));
    show(matchPanel, true);
    matchChange = false;
    if (levels.empty()) {
        log("LevelManager: levels lists no template; there is no regular level to play");
        return;
    }
    const int n = static_cast<int>(levels.size());
    if (lvlCount < 0 || lvlCount >= n) {
        const int playable = wrap_index(lvlCount, n);
        log("LevelManager: saved lvlCount " + std::to_string(lvlCount) + " is outside the " +
            std::to_string(n) + " level templates; playing template " + std::to_string(playable));
        lvlCount = playable;
    }
    if (partLvl == 1)
        part1Lvl = lvlCount; // in random mode nothing else can tell which template it was
    instantiate_level(levels[static_cast<std::size_t>(lvlCount)]);
}

int LevelManager::FirstPartTemplate() const {
    if (part1Lvl >= 0 && part1Lvl < static_cast<int>(levels.size()))
        return part1Lvl;
    return lvlCount - 1; // Save stores the last template for the one before the first
}

void LevelManager::TutLevelCalculate() {
    set_text(leguaTxt, "Tutorial");
    show(matchPanel, false);
    const int step = tutorial ? tutorial->tutNum : tutorial_over_step;
    if (step == tutorial_over_step) {
        leave_tutorial();
        return;
    }
    if (step < 0 || step >= static_cast<int>(level_Tutorial.size()) ||
        !level_Tutorial[static_cast<std::size_t>(step)]) {
        // A step past the tutorial templates (or a damaged one) ends the tutorial as step 1 does, and is
        // saved as over.
        log("LevelManager: no tutorial template for step " + std::to_string(step) +
            "; the tutorial ends here");
        tutorial->tutNum = tutorial_over_step;
        leave_tutorial();
        return;
    }
    instantiate_level(level_Tutorial[static_cast<std::size_t>(step)]);
}

void LevelManager::NextLevel() {
    if (FreeRound* round = Round()) {
        next_in_round(*round);
        return;
    }
    destroy_current();
    GameManager* match = GameManager::instance.get();
    if (match && match->tutorialMode) {
        if (tutorial)
            ++tutorial->tutNum;
        TutLevelCalculate();
    } else {
        advance_template_index();
        advance_part();
        LevelCalculate();
    }
    if (match)
        match->ReloadLevel();
}

FreeRound* LevelManager::Round() const {
    FreeRound* round = world().find_system<FreeRound>();
    return round && round->active() ? round : nullptr;
}

void LevelManager::KeepWonLevel() {
    if (Round() || !randomMode || levels.empty())
        return;
    auto& prefs = world().system<engine::Prefs>();
    const level_history::Templates played{FirstPartTemplate(), lvlCount};
    const level_history::Templates told =
        level_history::played_on(prefs, lvlNum, static_cast<int>(levels.size()));
    if (told.part1 != played.part1 || told.part2 != played.part2)
        level_history::keep(prefs, lvlNum, played);
}

void LevelManager::load_round(FreeRound& round) {
    GameManager* match = GameManager::instance.get();
    const bool practice = round.kind() == FreeRound::Kind::Practice;
    if (match)
        match->tutorialMode = practice;
    if (practice)
        practice_step(round);
    else
        replay_part(round);
}

// A replay goes from part 1 to part 2 as a level does, and after part 2 back to the map; the practice
// goes through its steps, then back.
void LevelManager::next_in_round(FreeRound& round) {
    const bool practice = round.kind() == FreeRound::Kind::Practice;
    if ((practice && round.step >= FreeRound::last_practice_step) || (!practice && round.part == 2)) {
        round.finish();
        return;
    }
    destroy_current();
    if (practice) {
        ++round.step;
        practice_step(round);
    } else {
        round.part = 2;
        replay_part(round);
    }
    if (GameManager* match = GameManager::instance.get())
        match->ReloadLevel();
}

void LevelManager::replay_part(const FreeRound& round) {
    lvlNum = round.level();
    partLvl = round.part;
    if (!levels.empty()) {
        const level_history::Templates played = level_history::played_on(
            world().system<engine::Prefs>(), lvlNum, static_cast<int>(levels.size()));
        part1Lvl = played.part1;
        lvlCount = partLvl == 1 ? played.part1 : played.part2;
    }
    LevelCalculate();
    set_text(leguaTxt, "Replay " + std::to_string(lvlNum));
}

void LevelManager::practice_step(FreeRound& round) {
    set_text(leguaTxt, "Practice");
    show(matchPanel, false);
    partLvl = 1; // a won step moves on after the pause a won part 1 has
    const int step = round.step;
    if (tutorial)
        tutorial->tutNum = step;
    if (step < 0 || step >= static_cast<int>(level_Tutorial.size()) ||
        !level_Tutorial[static_cast<std::size_t>(step)]) {
        log("LevelManager: no tutorial template for practice step " + std::to_string(step) +
            "; back to the map");
        round.finish();
        return;
    }
    instantiate_level(level_Tutorial[static_cast<std::size_t>(step)]);
}

// Destroyed now, so the reset that follows finds only the new copy's characters and ball.
void LevelManager::destroy_current() {
    if (currentLvl) {
        world().destroy(*currentLvl);
        currentLvl = nullptr;
    }
}

void LevelManager::MatchSetup() {
    if (partLvl == 1) {
        set_color(partPoint01, openC);
        set_color(partPoint02, closeC);
    } else if (partLvl == 2) {
        set_color(partPoint01, openC);
        set_color(partPoint02, openC);
    }
}

void LevelManager::instantiate_level(const engine::TemplateRef& level) {
    if (!level) {
        log("LevelManager: level template " + level.file + " is not loaded; nothing to play");
        currentLvl = nullptr;
        return;
    }
    currentLvl = &world().instantiate(*level.prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// The regular level that follows keeps lvlCount, lvlNum and partLvl as they are.
void LevelManager::leave_tutorial() {
    if (GameManager* match = GameManager::instance.get())
        match->tutorialMode = false;
    LevelCalculate();
}

void LevelManager::advance_template_index() {
    const int n = static_cast<int>(levels.size());
    if (randomMode) {
        // Upper bound excluded: the last template of the list is never drawn again.
        lvlCount = world().random().range(0, n - 1);
    } else if (lvlCount < n - 1) {
        ++lvlCount;
    } else {
        lvlCount = 0;
        randomMode = true;
    }
}

void LevelManager::advance_part() {
    // At most one change per call: a part that has just become 1 is not moved on to 2.
    if (partLvl == 2) {
        partLvl = 1;
        ++lvlNum;
        matchChange = true;
    }
    if (partLvl == 1 && !matchChange) {
        partLvl = 2;
        matchChange = true;
    }
}
