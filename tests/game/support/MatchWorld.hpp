#pragma once
// The game scene built in code, for match scenarios: the match controller with every panel, label, image
// and confetti object it drives, the level manager with level templates made in code, the tutorial hints,
// the crowd and the camera controller. Ticks at 60 frames a second, as headless runs do.
//
// The characters of a level carry only their data here, and so does the ball unless a level asks for a
// live one: a test plays their part by writing the fields they would write (a goal is Goal() plus the
// score raise the ball makes). A live ball flies, rebounds and scores in the level's goal volumes itself.

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Tutorial.hpp"
#include "game/match/GameManager.hpp"
#include "game/props/Bomba.hpp"
#include "game/props/CameraControl.hpp"
#include "game/props/Fun.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/ConstantForce.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

struct LevelOptions {
    float enemyHeight = 1.0f; // above 0: a three-goal match
    glm::vec3 playerAt{0.0f, 0.0f, -8.0f};
    glm::vec3 ballAt{0.0f, 0.5f, -4.0f};
    int bombs = 0; // dormant: model hidden, trigger off
    // The ball plays itself, with its body and trail, between walls at x = +-8 and goal volumes behind
    // z = +-17 ("PlayerGoal" at the player's end, "EnemyGoal" at the opponent's).
    bool liveBall = false;
};

// A level template: the player's character with its charge meter and model, the opponent, the ball and
// any bombs, under one root.
class CodeLevel final : public engine::Prefab {
public:
    explicit CodeLevel(LevelOptions options) : m_options(options) {}

    engine::GameObject& build(engine::World& world, engine::GameObject* parent) const override {
        engine::GameObject& root = world.create_object("Level", parent);

        engine::GameObject& player = world.create_object("Player", &root);
        player.set_tag("Player");
        player.transform().set_position(m_options.playerAt);
        auto& control = player.add_component<PlayerController>();
        engine::GameObject& model = world.create_object("Model", &player);
        control.anim = &model.add_component<engine::Animator>();
        control.root = &model;
        control.fireball_bar = &world.create_object("FireballBar", &player).add_component<engine::Image>();
        control.fireball_bar->set_fill_amount(0.0f); // as the player's start-up leaves it

        engine::GameObject& enemy = world.create_object("Enemy", &root);
        enemy.set_tag("Enemy");
        enemy.transform().set_position({0.0f, m_options.enemyHeight, 8.0f});
        enemy.add_component<EnemyController>();

        engine::GameObject& ball = world.create_object("Ball", &root);
        ball.set_tag("Ball");
        ball.transform().set_position(m_options.ballAt);
        if (m_options.liveBall)
            build_live_parts(world, root, ball);
        auto& data = ball.add_component<Ball>();
        data.speed = 12.0f;
        data.collisionMask = engine::LayerMask{1u << wall_layer};
        data.set_enabled(m_options.liveBall);

        for (int i = 0; i < m_options.bombs; ++i) {
            engine::GameObject& bomb = world.create_object("Bomb" + std::to_string(i), &root);
            bomb.set_tag("Bomba");
            bomb.transform().set_position({-3.0f + 3.0f * static_cast<float>(i), 0.0f, -5.0f});
            auto& bomba = bomb.add_component<Bomba>();
            bomba.Mesh = &world.create_object("Mesh", &bomb);
            bomba.Mesh->set_active(false);
            auto& volume = bomb.add_component<engine::SphereCollider>();
            volume.set_enabled(false);
            bomba.sColl = &volume;
        }
        return root;
    }

    static constexpr int wall_layer = 9;
    static constexpr int goal_layer = 14;

private:
    static void build_live_parts(engine::World& world, engine::GameObject& root, engine::GameObject& ball) {
        ball.set_layer(8);
        ball.add_component<engine::SphereCollider>().set_radius(0.35f);
        ball.add_component<engine::Rigidbody>().set_use_gravity(false);
        ball.add_component<engine::ConstantForce>();
        ball.add_component<engine::TrailRenderer>();
        auto box = [&](const char* name, const char* tag, int layer, glm::vec3 at, glm::vec3 size,
                       bool trigger) {
            engine::GameObject& object = world.create_object(name, &root);
            object.set_tag(tag);
            object.set_layer(layer);
            object.transform().set_position(at);
            auto& collider = object.add_component<engine::BoxCollider>();
            collider.set_size(size);
            collider.set_trigger(trigger);
            return &object;
        };
        box("WallLeft", "Wall", wall_layer, {-8.5f, 0, 0}, {1, 4, 40}, false);
        box("WallRight", "Wall", wall_layer, {8.5f, 0, 0}, {1, 4, 40}, false);
        box("WallBack", "Wall", wall_layer, {0, 0, -19.5f}, {18, 4, 1}, false);
        box("WallFront", "Wall", wall_layer, {0, 0, 19.5f}, {18, 4, 1}, false);
        box("PlayerGoal", "PlayerGoal", goal_layer, {0, 0, -18}, {6, 4, 2}, true)
            ->add_component<engine::Animator>();
        box("EnemyGoal", "EnemyGoal", goal_layer, {0, 0, 18}, {6, 4, 2}, true)
            ->add_component<engine::Animator>();
    }

    LevelOptions m_options;
};

inline engine::TemplateRef code_level(std::string file, LevelOptions options = {}) {
    return engine::TemplateRef{std::move(file), std::make_shared<CodeLevel>(options)};
}

struct SceneOptions {
    std::vector<engine::TemplateRef> levels{code_level("levels/a.json"), code_level("levels/b.json"),
                                            code_level("levels/c.json"), code_level("levels/d.json"),
                                            code_level("levels/e.json")};
    std::vector<engine::TemplateRef> tutorials{code_level("tutorial/t0.json")};
    std::vector<engine::Color> palette{{0.9f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.3f, 1.0f}};
    engine::Color tutorialColor{0.9f, 0.6f, 0.1f, 1.0f};
};

// The scene with every regular level built from `level`; the tutorial as it is.
inline SceneOptions every_level(LevelOptions level) {
    SceneOptions options;
    for (auto& entry : options.levels)
        entry = code_level(entry.file, level);
    return options;
}

// Regular levels whose opponent stands at height `enemyHeight`: above 0 a three-goal match.
inline SceneOptions opponent_at(float enemyHeight) {
    return every_level(LevelOptions{.enemyHeight = enemyHeight});
}

// The game scene: what the match flow reads and writes, named as the fields that point at it.
class MatchScene final : public engine::SceneData {
public:
    explicit MatchScene(SceneOptions options) : m_options(std::move(options)) {}

    void build(engine::World& world) const override {
        engine::GameObject& camera = world.create_object("Main Camera");
        camera.transform().set_position({0.0f, 14.0f, -16.0f});
        camera.add_component<CameraControl>().smooth = 10.0f;

        world.create_object("Tutorial").add_component<Tutorial>();
        world.create_object("Crowd").add_component<Fun>().colors = {{1.0f, 1.0f, 1.0f, 1.0f}};

        engine::GameObject& manager = world.create_object("GameManager");
        auto& gm = manager.add_component<GameManager>();
        auto panel = [&](const char* name, bool shown) {
            engine::GameObject& object = world.create_object(name, &manager);
            object.set_active(shown);
            return &object;
        };
        auto label = [&](const char* name) { return &panel(name, true)->add_component<engine::Text>(); };
        auto image = [&](const char* name) { return &panel(name, true)->add_component<engine::Image>(); };

        gm.startTimerPanel = panel("StartTimerPanel", false);
        gm.startTimerPanel->add_component<engine::Animator>();
        gm.winPanel = panel("WinPanel", false);
        gm.winP = panel("WinP", false);
        gm.loseP = panel("LoseP", false);
        gm.startPanel = panel("StartPanel", false);
        gm.pausePanel = panel("PausePanel", true);
        gm.hitTimerPanel = panel("HitTimerPanel", true);
        gm.nameBg = panel("NameBg", false);
        gm.pauseBtn = panel("PauseBtn", true);
        gm.timerTxt = label("TimerTxt");
        gm.scoreTxtP = label("ScoreTxtP");
        gm.scoreTxtE = label("ScoreTxtE");
        gm.winTxt = label("WinTxt");
        gm.hitTimer = image("HitTimer");
        gm.playerConfity = panel("PlayerConfity", false);
        gm.EnemyConfity = panel("EnemyConfity", false);
        gm.leftConfity = panel("LeftConfity", false);
        gm.rightConfity = panel("RightConfity", false);
        gm.flagImg = image("FlagImg");
        gm.podlojkaColor = image("Podlojka");
        gm.enemyName = label("EnemyName");
        gm.flags = {"flag_a", "flag_b", "flag_c"};
        gm.border = &world.create_object("Border").add_component<engine::MeshRenderer>();
        gm.TutorialColor = m_options.tutorialColor;
        gm.LevelsColor = m_options.palette;

        engine::GameObject& level_object = world.create_object("LevelManager");
        auto& levels = level_object.add_component<LevelManager>();
        levels.levels = m_options.levels;
        levels.level_Tutorial = m_options.tutorials;
        levels.leguaTxt = &world.create_object("LeguaTxt", &level_object).add_component<engine::Text>();
        levels.matchPanel = &world.create_object("MatchPanel", &level_object);
        gm.levelManager = &levels;
    }

private:
    SceneOptions m_options;
};

// A running game scene. The constructor loads it from a store holding `prefs` and runs its first frame.
class MatchWorld {
public:
    static constexpr double frame = engine::World::headless_frame_seconds;

    explicit MatchWorld(const std::map<std::string, int>& prefs = {}, SceneOptions options = {},
                        std::uint64_t seed = 7)
        : world(seed) {
        world.log().set_echo(false);
        auto& store = world.system<engine::Prefs>();
        for (const auto& [key, value] : prefs)
            store.set_int(key, value);
        auto scene = std::make_shared<MatchScene>(std::move(options));
        world.set_scene_source([scene](engine::World&, const std::string&) { return scene; });
        world.load_scene("game");
        world.tick(); // the start pass: progress, level copy, match reset
    }

    // A store that says the tutorial is over: regular levels from the first one.
    static std::map<std::string, int> regular(int lvlCount = 0, int partLvl = 1) {
        return {{"tutNum", 5}, {"lvlCount", lvlCount}, {"partLvl", partLvl}, {"lvlNum", 1}};
    }

    GameManager& gm() const { return *GameManager::instance; }
    LevelManager& levels() const { return *LevelManager::instance; }
    engine::Prefs& prefs() { return world.system<engine::Prefs>(); }
    engine::Animator& banner() const { return *gm().startTimerPanel->get_component<engine::Animator>(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.tick();
    }
    // At least `seconds` of game time at time scale 1, in whole frames.
    void run(double seconds) { frames(static_cast<int>(std::ceil(seconds / frame - 1e-6))); }

    // From the start panel through the countdown into play.
    void kick_off() {
        gm().StartGame();
        run(2.0);
        frames(1);
    }
    // What the ball's goal routine does one frame after the ball entered a goal.
    void score(bool byPlayer) {
        gm().Goal();
        gm().playerGoal = byPlayer;
        (byPlayer ? gm().scorePlayer : gm().scoreEnemy) += 1;
        gm().Score();
    }
    int successes() {
        const auto& played = world.system<engine::Haptics>().recent();
        return static_cast<int>(std::count(played.begin(), played.end(), engine::HapticPattern::Success));
    }
    static bool shown(const engine::GameObject* object) { return object && object->active_self(); }

    engine::World world;
};

} // namespace test
