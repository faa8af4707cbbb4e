#include "game/match/GameManager.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/common/WrapIndex.hpp"
#include "game/levels/FreeRound.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Tutorial.hpp"
#include "game/props/Bomba.hpp"
#include "game/props/CameraControl.hpp"
#include "game/props/Fun.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Sound.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <charconv>

using engine::Access;
using game::enable;
using game::fire;
using game::set_text;
using game::show;

namespace {

// The clock label: minutes as a plain number ("0"), then ":" and the seconds, with ":0" below ten.
// Written into the label's own string, so a frame of play does not allocate.
void write_clock(engine::Text* label, float minutes, int seconds) {
    if (!label)
        return;
    char buffer[48];
    char* const last = buffer + sizeof buffer;
    char* end = std::to_chars(buffer, last, minutes).ptr;
    *end++ = ':';
    if (seconds < 10)
        *end++ = '0';
    end = std::to_chars(end, last, seconds).ptr;
    label->text.assign(buffer, end);
}

constexpr float fireball_step = 0.35f; // meter fill per counted catch
constexpr float hold_budget = 1.5f;    // game seconds, taken on every fifth frame only
constexpr float hit_lock_seconds = 0.3f;
constexpr int countdown_ticks = 3; // the numbers it shows before "GO!"

} // namespace

// ---- creation and reset ----

void GameManager::awake() {
    if (instance)
        return; // a second controller stays unregistered and finds nothing
    instance = this;
    world().set_target_frame_rate(60);
    cam = world().find_object_of_type<CameraControl>();
    tutorial = world().find_object_of_type<Tutorial>();
    fun = world().find_object_of_type<Fun>();
    goalAnim = startTimerPanel ? startTimerPanel->get_component<engine::Animator>() : nullptr;
    startMatch = false;
}

void GameManager::start() {
    // A second controller would reset the live match's ball and colours again and then count along.
    if (instance.get() != this) {
        log("GameManager: a second match controller in the scene does nothing; only the first is used");
        set_enabled(false);
        return;
    }
    ReloadLevel();
    stopGame = true;
    startGame = false;
    Score();
    show(pausePanel, false);
    show(winP, false);
    show(loseP, false);
    show(hitTimerPanel, false);
    enable(flagImg, false);
    enable(enemyName, false);
    show(nameBg, !tutorialMode);
}

void GameManager::ReloadLevel() {
    // The level copy that NextLevel has just destroyed is out of every search already.
    player = world().find_object_of_type<PlayerController>();
    enemy = world().find_object_of_type<EnemyController>();
    ball = world().find_object_of_type<Ball>();

    if (tutorialMode) {
        curGoal = 1; // the tutorial ball places itself with the player
    } else {
        const bool enemy_raised = enemy && enemy->transform().position().y > 0.0f;
        curGoal = enemy_raised ? 3 : 1;
        if (LevelManager::instance)
            set_text(enemyName, std::string(opponent_name(LevelManager::instance->lvlCount)));
        show(nameBg, true);
        // The winner of the last match kicks off against a raised opponent.
        if (ball) {
            const bool enemy_kicks_off = playerWin && enemy_raised;
            ball->inEnemy = enemy_kicks_off;
            ball->inPlayer = !enemy_kicks_off;
        }
    }

    show(startTimerPanel, false);
    startGame = false;
    endVib = false;
    matchOver = false;
    endVibLiga = false;
    goal = true;
    minEnd = true;
    ballFireBall = -1;
    scorePlayer = 0;
    scoreEnemy = 0;
    m_playSeconds = 0.0f;
    Score();
    stopGame = true;
    minTime = 0.0f;
    secTime = 60.0f;
    if (startMatch)
        StartGame();
    else
        show(startPanel, true);
    show(winPanel, false);
    show(winP, false);
    show(loseP, false);
    // The result text sits on the overlay beside the win panel, so a won first part can show it; until
    // the next result it stays off, also on the overlay of a pause.
    enable(winTxt, false);
    set_text(timerTxt, "0:00");
    SwichColor();
    world().set_time_scale(1.0f);
    if (LevelManager::instance) {
        LevelManager::instance->Save();
        LevelManager::instance->MatchSetup();
    }
    BOOM = false;
    start_routine(AddBomb());
}

// ---- the frame ----

void GameManager::update() {
    if (stopGame) {
        show(pauseBtn, false);
        return;
    }
    m_playSeconds += world().time().delta;
    Timer(); // may end the match; the throttled half below runs all the same
    if (world().time().frame_count % interval != 0)
        return;
    if (!tutorialMode) {
        enable(flagImg, true);
        enable(enemyName, true);
    }
    if (ball && ball->inPlayer && !goal)
        HitTimeOut();
    if (pauseBtn && !pauseBtn->active_self())
        show(pauseBtn, true);
}

// ---- starting, pausing, restarting, ending ----

void GameManager::StartGame() {
    if (startGame)
        return; // one countdown per reset, however often the start control is pressed
    start_routine(StartNumbers());
    start_routine(CountdownSounds());
    show(startPanel, false);
    startGame = true;
}

void GameManager::PauseGame(bool pauseL) {
    if (stopGame && pauseL)
        return; // only running play can be paused
    stopGame = pauseL;
    show(winPanel, pauseL);
    show(pausePanel, pauseL);
    show(winP, false);
    show(loseP, false);
    if (goalAnim)
        goalAnim->set_bool("pause", pauseL);
}

void GameManager::RestartLevel(bool /*lose*/) {
    LevelManager* levels = LevelManager::instance.get();
    if (FreeRound* round = levels ? levels->Round() : nullptr) {
        // A lost replay starts again from its part 1; the progress is not the round's to save.
        if (round->kind() == FreeRound::Kind::Replay)
            round->part = 1;
    } else if (!tutorialMode && levels) {
        // A lost second part is replayed from the first part, on the template it was played on.
        if (levels->partLvl == 2) {
            levels->lvlCount = levels->FirstPartTemplate();
            levels->partLvl = 1;
        }
        levels->Save();
    }
    world().request_scene_load(world().scene_name());
}

// The progress saved at this match's reset names its template and part, so a reload of the scene plays
// it again from its start, whatever has happened in it since.
void GameManager::RestartMatch() {
    world().request_scene_load(world().scene_name());
}

void GameManager::Score() {
    set_text(scoreTxtP, std::to_string(scorePlayer));
    set_text(scoreTxtE, std::to_string(scoreEnemy));
}

void GameManager::EndGame() {
    matchOver = true;
    show(winPanel, true);
    enable(flagImg, false);
    stopGame = true;
    const bool first_end = !endVib;
    if (!endVib) {
        world().system<engine::Haptics>().play(engine::HapticPattern::Success);
        endVib = true;
    }

    if (scorePlayer <= scoreEnemy || playerOut) {
        if (first_end)
            world().system<engine::Sound>().play("lose");
        playerWin = false;
        show(winP, false);
        show(loseP, true);
        return;
    }

    playerWin = true;
    enable(winTxt, true);
    LevelManager* levels = levelManager ? levelManager : LevelManager::instance.get();
    const int part = levels ? levels->partLvl : 1;
    if (first_end && part == 2)
        world().system<engine::Sound>().play("win");
    if (part == 2 && tutorialMode) {
        startMatch = true;
        if (levels)
            levels->NextLevel();
    } else if (part == 2) {
        show(winP, true);
        show(loseP, false);
        show(startTimerPanel, false);
        set_text(winTxt, "YOU WIN");
        if (cam) {
            cam->win = true;
            cam->stop = false;
        }
        if (player)
            player->WinMatchAnim();
        if (first_end)
            AwardStars(levels);
    } else {
        if (first_end && !tutorialMode)
            m_part1Seconds = m_playSeconds;
        leagWin = true;
        WinLeagua();
        start_routine(DelayNextMatch());
        startMatch = true;
    }
}

void GameManager::AwardStars(LevelManager* levels) {
    if (!levels)
        return;
    level_stars::LevelPlay play;
    play.part1_seconds = m_part1Seconds;
    play.part2_seconds = m_playSeconds;
    play.part2_conceded = scoreEnemy;
    m_part1Seconds = -1.0f; // the next level's part 1 brings its own
    const level_stars::Outcome outcome =
        level_stars::record_win(world().system<engine::Prefs>(), levels->lvlNum, play);
    levels->KeepWonLevel();
    if (outcome.new_best)
        world().system<FreeRound>().note_new_best(levels->lvlNum);
    m_winStars.show(world(), winP, outcome);
    start_routine(m_winStars.reveal());
}

void GameManager::NextLvlCamera() {
    if (cam)
        cam->win = false;
    startMatch = true;
}

// ---- clock and hold timer ----

void GameManager::Timer() {
    if (minEnd) {
        currenttime = secTime;
        minEnd = false;
    }
    currenttime -= world().time().delta;
    const int seconds = static_cast<int>(currenttime); // toward zero: -0.5 shows as 0
    write_clock(timerTxt, minTime, seconds);

    // Both end tests may hold in one frame (a tie broken by the deciding goal after the clock ran out);
    // the match ends once.
    bool ended = false;
    if (currenttime <= 0.0f) {
        if (scorePlayer != scoreEnemy) {
            EndGame();
            ended = true;
        }
        currenttime = 0.0f; // a tie plays on at "0:00" until a goal breaks it
    }
    if (scorePlayer >= curGoal || scoreEnemy >= curGoal) {
        if (!ended)
            EndGame();
        currenttime = 0.0f;
    }
}

void GameManager::HitTimeOut() {
    show(hitTimerPanel, true);
    // One frame's time on every fifth frame: the budget lasts five times as long as it reads.
    hitSecTime -= world().time().delta;
    if (hitSecTime <= 0.0f)
        Hit();
    if (hitTimer)
        hitTimer->set_fill_amount(hitSecTime / hold_budget);
}

void GameManager::Hit() {
    hitTimeOut = true;
    hitSecTime = hold_budget;
    show(hitTimerPanel, false);
    start_routine(HitTimeOutDelay());
}

engine::Routine GameManager::HitTimeOutDelay() {
    co_await engine::wait(hit_lock_seconds);
    hitTimeOut = false; // also when a later Hit has set it again meanwhile
}

// ---- goal and celebration sequences ----

void GameManager::Goal() {
    world().system<engine::Haptics>().play(engine::HapticPattern::Success);
    start_routine(GoalDelay());
}

engine::Routine GameManager::StartNumbers() {
    show(startTimerPanel, true);
    fire(goalAnim, "start");
    co_await engine::wait(countdown_seconds);
    show(startTimerPanel, false);
    show(startPanel, false);
    stopGame = false;
    goal = false;
    enable(flagImg, true);
    if (tutorial)
        tutorial->StartTutorial();
}

// The countdown's ticks, one per number the banner shows, then its go; sound only, so it runs beside
// StartNumbers and changes nothing of the match.
engine::Routine GameManager::CountdownSounds() {
    engine::Sound& sound = world().system<engine::Sound>();
    for (int tick = 0; tick < countdown_ticks; ++tick) {
        sound.play("countdown");
        co_await engine::wait(countdown_seconds / countdown_ticks);
    }
    sound.play("go");
}

engine::Routine GameManager::GoalDelay() {
    goal = true;
    press = false;
    pressDown = false;
    swipe = false;
    show(startTimerPanel, true);
    if (fun)
        fun->FunAnim();

    // Meanwhile the ball raises the score, and the clock ends the match if the goal decided it.
    co_await engine::wait(0.1);
    start_routine(OffConfity());
    const bool decided = scorePlayer >= curGoal || scoreEnemy >= curGoal;
    fire(goalAnim, scorePlayer < curGoal && scoreEnemy >= curGoal ? "endGame" : "goal");
    if (decided && playerWin) {
        show(leftConfity, true);
        show(rightConfity, true);
        start_routine(OffConfity());
    }

    co_await engine::wait(0.5);
    // From here on the fields may already belong to the next match's reset.
    if (ball) {
        ball->speed = 0.0f;
        if (tutorialMode && player) {
            const glm::vec3 at = player->transform().position();
            const float height = ball->transform().position().y;
            ball->transform().set_position({at.x, height, at.z + 1.0f});
            ball->inPlayer = true;
        }
    }
    if (scorePlayer < curGoal && scoreEnemy < curGoal)
        goal = false; // play resumes

    co_await engine::wait(2.7);
    if (fun)
        fun->FunAnimOff();
}

void GameManager::StartConfity(bool forPlayer) {
    show(EnemyConfity, !forPlayer);
    show(playerConfity, forPlayer);
}

engine::Routine GameManager::OffConfity() {
    co_await engine::wait(3.0);
    // Hides all four, also those another sequence showed after this one began.
    show(EnemyConfity, false);
    show(playerConfity, false);
    show(leftConfity, false);
    show(rightConfity, false);
}

void GameManager::WinLeagua() {
    if (!leagWin)
        return;
    if (!endVibLiga) {
        world().system<engine::Haptics>().play(engine::HapticPattern::Success);
        world().system<engine::Sound>().play("levelCompleted");
        endVibLiga = true;
    }
    set_text(winTxt, "Level Completed!");
    show(EnemyConfity, true);
    show(playerConfity, true);
    show(leftConfity, true);
    show(rightConfity, true);
    leagWin = false;
    start_routine(OffConfity());
}

engine::Routine GameManager::DelayNextMatch() {
    co_await engine::wait(1.5);
    // EndGame has set startMatch, so the reset NextLevel makes starts the countdown at once.
    LevelManager* levels = levelManager ? levelManager : LevelManager::instance.get();
    if (levels)
        levels->NextLevel();
}

engine::Routine GameManager::StopGameDelay() {
    co_await engine::wait(0.3);
    stopGame = false;
}

void GameManager::GetBallVibrate() {
    world().system<engine::Haptics>().play(engine::HapticPattern::Success);
}

// ---- fireball charge and bomb wave ----

void GameManager::InstanceBombaFireBall(int ballCount) {
    if (stopGame || (ball && ball->fireBall))
        return;
    engine::Image* meter = player ? player->fireball_bar : nullptr;
    const bool enemy_out = enemy && enemy->outThis;
    if (enemy_out) {
        // The catch is not counted, but the meter empties.
        if (meter)
            meter->set_fill_amount(0.0f);
        return;
    }

    ballFireBall += ballCount;
    bombaBalls -= ballCount;
    if (ballFireBall >= 1 && meter)
        meter->set_fill_amount(meter->fill_amount() + fireball_step);

    if (!bombas.empty() && bombaBalls == 0)
        for (Bomba* bomb : bombas)
            if (bomb->alive()) // a bomb destroyed this frame is still listed until the frame ends
                bomb->ActivateBomba();

    if (ballFireBall == 3 && !enemy_out) {
        if (ball)
            ball->fireBall = true;
        engine::Sound& sound = world().system<engine::Sound>();
        if (ball)
            sound.play_at("fireball", ball->transform().position());
        else
            sound.play("fireball");
        ballFireBall = 0;
        if (meter)
            meter->set_fill_amount(0.0f);
    }
}

engine::Routine GameManager::AddBomb() {
    co_await engine::wait(0.5);
    for (Bomba* bomb : world().find_objects_of_type<Bomba>())
        bombas.push_back(bomb);
}

// ---- opponent identity and arena colours ----

std::string_view GameManager::opponent_name(int lvlCount) {
    const int rows = static_cast<int>(NAMES.size());
    return NAMES[static_cast<std::size_t>(wrap_index(lvlCount, rows))];
}

void GameManager::Flagi(int numF) {
    if (flags.empty() || !flagImg)
        return;
    const bool listed = numF >= 0 && numF < static_cast<int>(flags.size());
    flagImg->sprite = flags[listed ? static_cast<std::size_t>(numF) : 0];
}

void GameManager::SwichColor() {
    if (!LevelsColor.empty())
        curColor = LevelsColor[static_cast<std::size_t>(
            world().random().range(0, static_cast<int>(LevelsColor.size())))];
    // curColor is drawn in tutorial levels too; what they show is the tutorial colour.
    const engine::Color arena = tutorialMode ? TutorialColor : curColor;
    if (border)
        border->set_color(0, arena);
    if (podlojkaColor)
        podlojkaColor->color = arena;
    if (ball)
        ball->enemyColor = arena;
}

// ---- data ----

void GameManager::reflect(engine::Reflector& r) {
    r.field("levelManager", levelManager, "the level manager that places level templates");
    r.field("stopGame", stopGame, Access::State,
            "play is stopped: waiting for start, countdown, paused, ended");
    r.field("goal", goal, Access::State,
            "the ball is out of play: before kick-off and during a goal sequence");
    r.field("startTimerPanel", startTimerPanel, "banner panel: countdown, goal and end banners");
    r.field("winPanel", winPanel, "overlay at the end of a match and while paused");
    r.field("winP", winP, "shown after a won second part");
    r.field("loseP", loseP, "panel shown when a match is lost");
    r.field("startPanel", startPanel, "panel with the start button, shown before a match");
    r.field("pausePanel", pausePanel, "panel shown while paused");
    r.field("hitTimerPanel", hitTimerPanel, "hold timer bar, shown while the player holds the ball");
    r.field("nameBg", nameBg, "backing of the opponent's name; hidden in tutorial levels");
    r.field("pauseBtn", pauseBtn, "pause button, shown during play");
    r.field("minTime", minTime, Access::State, "minutes written in front of the seconds on the clock label");
    r.field("timerTxt", timerTxt, "clock label, \"m:ss\"");
    r.field("scoreTxtP", scoreTxtP, "the player's score label");
    r.field("scoreTxtE", scoreTxtE, "the opponent's score label");
    r.field("winTxt", winTxt, "result text (\"Level Completed!\")");
    r.field("hitTimer", hitTimer, "fill image of the hold timer");
    r.field("scorePlayer", scorePlayer, Access::State, "raised by the ball's goal routine");
    r.field("scoreEnemy", scoreEnemy, Access::State, "raised by the ball's goal routine");
    // The first kick-off of a scene reads it before any match has ended: a designer may set it.
    r.field("playerWin", playerWin,
            "result of the last match that ended; survives resets, scene value at load");
    r.field("playerGoal", playerGoal, Access::State, "the player scored the last goal");
    r.field("hitTimeOut", hitTimeOut, Access::State, "post-hit lock, 0.3 s after every throw");
    r.field("tutorialMode", tutorialMode, Access::State,
            "the match is a tutorial step; set by the level manager");
    r.field("press", press, Access::State, "a drag past the threshold is going on");
    r.field("pressDown", pressDown, Access::State, "the finger went down on a collider");
    r.field("swipe", swipe, Access::State, "a drag has passed its threshold");
    r.field("leagWin", leagWin, Access::State, "one-shot request for WinLeagua");
    r.field("startGame", startGame, Access::State, "the countdown of this match has been started");
    r.field("BOOM", BOOM, Access::State, "a bomb went off or a character is knocked out in this match");
    r.field("startMatch", startMatch, Access::State, "the next reset starts the countdown at once");
    r.field("playerConfity", playerConfity, "confetti at the player's goal");
    r.field("EnemyConfity", EnemyConfity, "confetti at the opponent's goal");
    r.field("leftConfity", leftConfity, "confetti at the left of the screen, at a win");
    r.field("rightConfity", rightConfity, "confetti at the right of the screen, at a win");
    r.field("curGoal", curGoal, Access::State, "goals needed to win this match: 1 or 3");
    r.field("flagImg", flagImg, "the opponent's flag image");
    r.field("podlojkaColor", podlojkaColor, "backing image in the arena colour");
    r.field("enemyName", enemyName, "the opponent's name label");
    r.field("flags", flags, "flag sprites for Flagi");
    r.field("border", border, "arena border, recoloured to the arena colour");
    r.field("TutorialColor", TutorialColor, "arena colour of tutorial matches");
    r.field("LevelsColor", LevelsColor, "palette of arena colours, at least one");
    r.field("curColor", curColor, Access::State, "the arena colour drawn at the last reset");
    r.field("bombaBalls", bombaBalls, Access::State,
            "catches still to go before the bombs appear; may go below 0");
    r.field("playerOut", playerOut, Access::State, "the player's character is knocked out by a bomb");
    r.field("bombas", bombas, "bombs of the current level; a destroyed bomb leaves the list");
    r.field("player", player, Access::State, "of the current level copy, found at every reset");
    r.field("enemy", enemy, Access::State);
    r.field("cam", cam, Access::State);
    r.field("tutorial", tutorial, Access::State);
    r.field("ball", ball, Access::State);
    r.field("goalAnim", goalAnim, Access::State,
            "on startTimerPanel: triggers start, goal, endGame; bool pause");
    r.field("fun", fun, Access::State);
    r.field("secTime", secTime, Access::State, "length of the match clock, seconds");
    r.field("hitSecTime", hitSecTime, Access::State,
            "hold budget left, game seconds taken on every fifth frame");
    r.field("currenttime", currenttime, Access::State, "seconds left on the clock");
    r.field("endVib", endVib, Access::State, "the end-of-match haptic has played in this match");
    r.field("matchOver", matchOver, Access::State,
            "the match has its result: the score is final until the next reset");
    r.field("endVibLiga", endVibLiga, Access::State,
            "the level-step haptic of WinLeagua has played in this match");
    r.field("minEnd", minEnd, Access::State, "the next clock step loads currenttime from secTime");
    r.field("ballFireBall", ballFireBall, Access::State,
            "counted catches toward the fireball; -1 after a reset");
    r.field("interval", interval, Access::State,
            "period in frames of the throttled half of the per-frame step");
}

// Row i names the opponent of level template i. Two names occur twice: "Cannon" and "Wraith".
const std::array<std::string_view, 264> GameManager::NAMES = {
    "Bandit",      "Hydra",        "Titan",        "Cleaver",
    "Bone Saw",    "Komodo",       "Crossbow",     "Lich",
    "Venom",       "Gut Punch",    "Monsoon",      "Troll",
    "Razor",       "Doom",         "Cannon",       "Leopard",
    "Cobra",       "Wrecker",      "Grim Reaper",  "Warthog",
    "Grinder",     "Ironclad",     "Cinder",       "Dread",
    "Warden",      "Rock Crusher", "Riot",         "Frigate",
    "Bull",        "Thrasher",     "Blitz",        "Rampage",
    "Bonecrusher", "Copperhead",   "Dark Horse",   "Desperado",
    "Wyvern",      "Shadow",       "Ruin",         "Thunder",
    "Reactor",     "Bane",         "Nightmare",    "Elk",
    "Specter",     "Hornet",       "Submarine",    "Ghoul",
    "Scythe",      "Rust Bucket",  "Fang",         "Bobcat",
    "Wrath",       "Dust Devil",   "Tundra",       "Warlord",
    "Conqueror",   "Mortar",       "Maverick",     "Bazooka",
    "Cyclone",     "Quartz",       "Boulder",      "Barracuda",
    "Tungsten",    "Dead Eye",     "Rampart",      "Wraith",
    "Mammoth",     "Hellcat",      "Viper",        "Hard Knock",
    "Puma",        "The Wall",     "Gladiator",    "Warlock",
    "Hurricane",   "Tempest",      "Mayhem",       "Slate",
    "Chimera",     "Wildfire",     "Iron",         "Gunboat",
    "Corsair",     "Phantom",      "Mace",         "Bruiser",
    "Hailstorm",   "Demolisher",   "Nitro",        "Mamba",
    "Hyena",       "Shade",        "Havoc",        "Glacier",
    "Eclipse",     "Alligator",    "Executioner",  "Emerald",
    "Vandal",      "Hatchet",      "Chaos",        "Uprising",
    "Halberd",     "Falcon",       "Behemoth",     "Piston",
    "Striker",     "Adder",        "Onslaught",    "Wildcat",
    "Gauntlet",    "Inferno",      "Lynx",         "Garnet",
    "Sidewinder",  "Smasher",      "Meteor",       "Steel",
    "Condor",      "Dingo",        "Bombard",      "Turbine",
    "Mercenary",   "Iguana",       "Asteroid",     "Tyrant",
    "Krait",       "Barrage",      "Anvil",        "Necro",
    "Sure Shot",   "Terror",       "Sledge",       "Ox",
    "Scorch",      "Fury",         "Blaze",        "Voltage",
    "Vortex",      "Dreadnought",  "Anaconda",     "Titanium",
    "Citadel",     "Firestorm",    "Sentinel",     "Exterminator",
    "Hitman",      "Volcano",      "Pulsar",       "Boar",
    "Minotaur",    "Quasar",       "Sky Hammer",   "Sapphire",
    "Wolverine",   "Musket",       "Crusher",      "Dragon",
    "Cobalt",      "Orca",         "Annihilator",  "Moray",
    "Frenzy",      "Chrome",       "Bronze",       "Crocodile",
    "Dynamo",      "Salvo",        "Diamond",      "Rage",
    "Plasma",      "Machete",      "Colossus",     "Fiend",
    "Boa",         "Vulture",      "War Machine",  "Rebellion",
    "Butcher",     "Ripper",       "Ember",        "Ice Cold Killer",
    "Rogue",       "Warship",      "Flint",        "Typhoon",
    "Jackal",      "Badger",       "Road Warrior", "Volley",
    "Mongoose",    "Buffalo",      "Rebel",        "Maelstrom",
    "Dagger",      "Ogre",         "Torpedo",      "Cannon",
    "Despot",      "Twister",      "Diesel",       "Werewolf",
    "Talon",       "Bison",        "Shark",        "Demon",
    "Marauder",    "Panther",      "Brick House",  "Lion",
    "Blood Moon",  "Kraken",       "Tusk",         "Cyclops",
    "Yak",         "Siege",        "Mauler",       "Hammer",
    "Imp",         "Zombie",       "Ocelot",       "Assassin",
    "Lancer",      "Brigand",      "Ravager",      "Trident",
    "Manticore",   "Scorpion",     "Shovel",       "Iceberg",
    "Onyx",        "Nomad",        "Crowbar",      "Bulldog",
    "Piranha",     "Asp",          "Cutlass",      "Cougar",
    "Golem",       "Wolf",         "Rattler",      "Coyote",
    "Jaguar",      "Goblin",       "Overlord",     "Steel Jaw",
    "Granite",     "Gargoyle",     "Python",       "Frostbite",
    "Stone Cold",  "Midnight",     "Copper",       "Outlaw",
    "Ruby",        "Saber",        "Tsunami",      "Bastion",
    "Stingray",    "Wraith",       "Goliath",      "Morgue",
};
