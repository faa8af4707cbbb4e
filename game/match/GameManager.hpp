#pragma once
// The match controller: runs one match (one part of a level) from its reset, through the start panel and
// the countdown, the play with its goals, to the result, and hands the result to the level manager. Its
// public fields are the match state nearly every other component reads each frame.
//
// One controller per game scene, reached through `GameManager::instance`. Start-up: awake() registers,
// asks for 60 fps and finds the camera controller, the tutorial and the crowd; start() (after the level
// manager's start() has instantiated the level copy) resets the match on that copy.
// Runs after LevelManager (execution order -100) at the default order 0.

#include "game/match/WinStars.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Image;
class MeshRenderer;
class Text;
} // namespace engine

class Ball;
class Bomba;
class CameraControl;
class EnemyController;
class Fun;
class LevelManager;
class PlayerController;
class Tutorial;

class GameManager : public engine::Component {
public:
    static constexpr std::string_view type_name = "GameManager";
    // Game seconds from StartGame until play runs; the banner's countdown is drawn over the same time.
    static constexpr float countdown_seconds = 2.0f;

    // The single controller: the first one created while no live one is registered. Reads null once that
    // controller is destroyed (after a scene reload, until the new scene's controller registers).
    static inline engine::Ref<GameManager> instance;
    // Opponent names, row i for level template i; static data for the life of the program.
    static const std::array<std::string_view, 264> NAMES;
    // The name of level template `lvlCount`; indices outside the table wrap around it.
    static std::string_view opponent_name(int lvlCount);

    LevelManager* levelManager = nullptr;
    bool stopGame = false; // play is stopped: waiting for start, countdown, paused, ended
    bool goal = false;     // the ball is out of play: before kick-off and during a goal sequence
    engine::GameObject* startTimerPanel = nullptr; // banner panel: countdown, goal and end banners
    engine::GameObject* winPanel = nullptr;        // overlay at the end of a match and while paused
    engine::GameObject* winP = nullptr;            // shown after a won second part
    engine::GameObject* loseP = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* hitTimerPanel = nullptr;
    engine::GameObject* nameBg = nullptr; // backing of the opponent's name; hidden in tutorial levels
    engine::GameObject* pauseBtn = nullptr;
    float minTime = 0.0f; // minutes written in front of the seconds on the clock label
    engine::Text* timerTxt = nullptr;
    engine::Text* scoreTxtP = nullptr;
    engine::Text* scoreTxtE = nullptr;
    engine::Text* winTxt = nullptr;
    engine::Image* hitTimer = nullptr; // fill image of the hold timer
    int scorePlayer = 0;               // raised by the ball's goal routine
    int scoreEnemy = 0;
    bool playerWin = false;  // result of the last match that ended; survives resets, scene value at load
    bool playerGoal = false; // the player scored the last goal
    bool hitTimeOut = false; // post-hit lock, 0.3 s after every throw
    bool tutorialMode = false;
    bool press = false;      // a drag past the threshold is going on
    bool pressDown = false;  // the finger went down on a collider
    bool swipe = false;      // a drag has passed its threshold
    bool leagWin = false;    // one-shot request for WinLeagua
    bool startGame = false;  // the countdown of this match has been started
    bool BOOM = false;       // a bomb went off or a character is knocked out in this match
    bool startMatch = false; // the next reset starts the countdown at once
    engine::GameObject* playerConfity = nullptr; // confetti at the player's goal
    engine::GameObject* EnemyConfity = nullptr;  // confetti at the opponent's goal
    engine::GameObject* leftConfity = nullptr;
    engine::GameObject* rightConfity = nullptr;
    int curGoal = 0; // goals needed to win this match: 1 or 3
    engine::Image* flagImg = nullptr;
    engine::Image* podlojkaColor = nullptr; // backing image in the arena colour
    engine::Text* enemyName = nullptr;
    std::vector<std::string> flags; // flag sprites for Flagi
    engine::MeshRenderer* border = nullptr;
    engine::Color TutorialColor{0.0f};
    std::vector<engine::Color> LevelsColor; // palette of arena colours, at least one
    engine::Color curColor{0.0f};           // the arena colour drawn at the last reset
    int bombaBalls = 0;                     // catches still to go before the bombs appear; may go below 0
    bool playerOut = false;                 // the player's character is knocked out by a bomb
    std::vector<Bomba*> bombas;             // bombs of the current level; a destroyed bomb leaves the list
    PlayerController* player = nullptr;     // of the current level copy, found at every reset
    EnemyController* enemy = nullptr;
    CameraControl* cam = nullptr;
    Tutorial* tutorial = nullptr;
    Ball* ball = nullptr;
    engine::Animator* goalAnim = nullptr; // on startTimerPanel: triggers start, goal, endGame; bool pause
    Fun* fun = nullptr;
    float secTime = 60.0f;    // length of the match clock, seconds
    float hitSecTime = 1.5f;  // hold budget left, game seconds taken on every fifth frame
    float currenttime = 0.0f; // seconds left on the clock
    bool endVib = false;      // the end-of-match haptic has played in this match
    bool matchOver = false;   // the match has its result: the score is final until the next reset
    bool endVibLiga = false;  // the level-step haptic of WinLeagua has played in this match
    bool minEnd = false;      // the next clock step loads currenttime from secTime
    int ballFireBall = 0;     // counted catches toward the fireball; -1 after a reset
    int interval = 5;         // period in frames of the throttled half of the per-frame step

    // This match's seconds of play so far (the clock running), and those of the won part 1 of the level
    // being played (below 0 when unknown: the scene was loaded again since). Kept for the level's stars.
    float play_seconds() const { return m_playSeconds; }
    float part1_seconds() const { return m_part1Seconds; }
    const WinStars& win_stars() const { return m_winStars; }

    void reflect(engine::Reflector& r) override;

    // Match controller.
    void ReloadLevel();
    void StartGame();
    void PauseGame(bool pauseL);
    void RestartLevel(bool lose);
    // The pause panel's restart: the match being played again from its start (the same template and
    // part, the scores and the clock from zero, the start panel shown); nothing is counted as lost.
    void RestartMatch();
    void Score();
    void EndGame();
    void NextLvlCamera();

    // Clock and hold timer.
    void Timer();
    void HitTimeOut();
    void Hit();
    engine::Routine HitTimeOutDelay();

    // Goal and celebration sequences.
    void Goal();
    void StartConfity(bool player);
    void WinLeagua();
    void GetBallVibrate();
    engine::Routine StartNumbers();
    engine::Routine CountdownSounds();
    engine::Routine GoalDelay();
    engine::Routine OffConfity();
    engine::Routine DelayNextMatch();
    engine::Routine StopGameDelay();

    // Fireball charge and bomb wave.
    void InstanceBombaFireBall(int ballCount);
    engine::Routine AddBomb();

    // Opponent identity and arena colours.
    void Flagi(int numF);
    void SwichColor();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    // Keeps the won level's stars and best in the store and shows them on the win panel.
    void AwardStars(LevelManager* levels);

    float m_playSeconds = 0.0f;
    float m_part1Seconds = -1.0f;
    WinStars m_winStars;
};
