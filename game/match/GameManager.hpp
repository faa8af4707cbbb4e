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
    bool stopGame = false;
    bool goal = false;
    engine::GameObject* startTimerPanel = nullptr;
    engine::GameObject* winPanel = nullptr;
    engine::GameObject* winP = nullptr;
    engine::GameObject* loseP = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* hitTimerPanel = nullptr;
    engine::GameObject* nameBg = nullptr;
    engine::GameObject* pauseBtn = nullptr;
    float minTime = 0.0f;
    engine::Text* timerTxt = nullptr;
    engine::Text* scoreTxtP = nullptr;
    engine::Text* scoreTxtE = nullptr;
    engine::Text* winTxt = nullptr;
    engine::Image* hitTimer = nullptr;
    int scorePlayer = 0;
    int scoreEnemy = 0;
    bool playerWin = false;
    bool playerGoal = false;
    bool hitTimeOut = false;
    bool tutorialMode = false;
    bool press = false;
    bool pressDown = false;
    bool swipe = false;
    bool leagWin = false;
    bool startGame = false;
    bool BOOM = false;
    bool startMatch = false;
    engine::GameObject* playerConfity = nullptr;
    engine::GameObject* EnemyConfity = nullptr;
    engine::GameObject* leftConfity = nullptr;
    engine::GameObject* rightConfity = nullptr;
    int curGoal = 0;
    engine::Image* flagImg = nullptr;
    engine::Image* podlojkaColor = nullptr;
    engine::Text* enemyName = nullptr;
    std::vector<std::string> flags;
    engine::MeshRenderer* border = nullptr;
    engine::Color TutorialColor{0.0f};
    std::vector<engine::Color> LevelsColor;
    engine::Color curColor{0.0f};
    int bombaBalls = 0;
    bool playerOut = false;
    std::vector<Bomba*> bombas; // bombs of the current level; a destroyed bomb leaves the list
    PlayerController* player = nullptr;
    EnemyController* enemy = nullptr;
    CameraControl* cam = nullptr;
    Tutorial* tutorial = nullptr;
    Ball* ball = nullptr;
    engine::Animator* goalAnim = nullptr;
    Fun* fun = nullptr;
    float secTime = 60.0f;
    float hitSecTime = 1.5f;
    float currenttime = 0.0f;
    bool endVib = false;
    bool matchOver = false;
    bool endVibLiga = false;
    bool minEnd = false;
    int ballFireBall = 0;
    int interval = 5;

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
