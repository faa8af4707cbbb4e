#pragma once
// The game scene built in code: the match controller with every panel, label and image it names, the
// level manager with its template lists, the tutorial hints, the crowd and the camera, plus level
// templates made of the player's character, the opponent and the ball. Scenario tests of the match flow
// and of the level progression play on it as they would on the scene file.

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Tutorial.hpp"
#include "game/match/GameManager.hpp"
#include "game/props/CameraControl.hpp"
#include "game/props/Fun.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A template whose tree is made by a function: a root of the given name, filled by `fill`.
class CodeTemplate : public engine::Prefab {
public:
    using Fill = std::function<void(engine::World&, engine::GameObject& root)>;
    CodeTemplate(std::string name, Fill fill) : m_name(std::move(name)), m_fill(std::move(fill)) {}

    engine::GameObject& build(engine::World& world, engine::GameObject* parent) const override {
        engine::GameObject& root = world.create_object(m_name, parent);
        if (m_fill)
            m_fill(world, root);
        return root;
    }

private:
    std::string m_name;
    Fill m_fill;
};

inline engine::TemplateRef make_template(std::string name, CodeTemplate::Fill fill) {
    engine::TemplateRef ref;
    ref.file = "code/" + name + ".json";
    ref.prefab = std::make_shared<CodeTemplate>(std::move(name), std::move(fill));
    return ref;
}

// A level: the player's character at z -4 (with its camera anchor above and behind it), the opponent at
// z 4 and the given height (above 0: a three-goal match), the ball in front of the player; `props` adds
// more to the root.
inline engine::TemplateRef level_template(std::string name, float enemy_height = 1.0f,
                                          CodeTemplate::Fill props = {}) {
    return make_template(std::move(name),
                         [enemy_height, props](engine::World& world, engine::GameObject& root) {
                             engine::GameObject& player = world.create_object("Player", &root);
                             player.set_tag("Player");
                             player.transform().set_local_position({0.0f, 1.0f, -4.0f});
                             auto& controller = player.add_component<PlayerController>();
                             engine::GameObject& anchor = world.create_object("CameraPos", &player);
                             anchor.transform().set_local_position({0.0f, 2.0f, -3.0f});
                             anchor.transform().set_local_euler_angles({20.0f, 0.0f, 0.0f});
                             controller.cameraPos = &anchor;

                             engine::GameObject& enemy = world.create_object("Enemy", &root);
                             enemy.set_tag("Enemy");
                             enemy.transform().set_local_position({0.0f, enemy_height, 4.0f});
                             enemy.add_component<EnemyController>();

                             engine::GameObject& ball = world.create_object("Ball", &root);
                             ball.set_tag("Ball");
                             ball.transform().set_local_position({0.0f, 0.5f, -3.0f});
                             ball.add_component<Ball>();
                             if (props)
                                 props(world, root);
                         });
}

// "L3" and the like. (Built by appending: GCC 12 misreads `"L" + std::to_string(i)` in loops as an
// overlapping copy.)
inline std::string numbered(std::string_view prefix, int i) {
    std::string name(prefix);
    name += std::to_string(i);
    return name;
}

// Five regular templates "L0".."L4" and one tutorial template "T0", as the game's data has them.
struct TemplateLists {
    std::vector<engine::TemplateRef> tutorial;
    std::vector<engine::TemplateRef> levels;
};

inline TemplateLists standard_lists(int regular = 5, int tutorial = 1) {
    TemplateLists lists;
    for (int i = 0; i < tutorial; ++i)
        lists.tutorial.push_back(level_template(numbered("T", i)));
    for (int i = 0; i < regular; ++i)
        lists.levels.push_back(level_template(numbered("L", i)));
    return lists;
}

struct GameScene {
    GameManager* match = nullptr;
    LevelManager* levels = nullptr;
    Tutorial* tutorial = nullptr;
    CameraControl* camera = nullptr;
    Fun* crowd = nullptr;
    engine::Text* levelLabel = nullptr;

    // The root of the level copy that is in play (the last one instantiated and not destroyed).
    std::string level_name() const { return levels->currentLvl ? levels->currentLvl->name() : ""; }
};

namespace scene_detail {

inline engine::GameObject& panel(engine::World& world, engine::GameObject& parent, std::string name) {
    engine::GameObject& object = world.create_object(std::move(name), &parent);
    object.add_component<engine::Panel>();
    return object;
}

inline engine::Text& label(engine::World& world, engine::GameObject& parent, std::string name,
                           std::string text = "") {
    auto& component = world.create_object(std::move(name), &parent).add_component<engine::Text>();
    component.text = std::move(text);
    return component;
}

inline engine::Image& image(engine::World& world, engine::GameObject& parent, std::string name) {
    return world.create_object(std::move(name), &parent).add_component<engine::Image>();
}

inline engine::Animator& hint(engine::World& world, engine::GameObject& parent, std::string name) {
    return world.create_object(std::move(name), &parent).add_component<engine::Animator>();
}

} // namespace scene_detail

// Puts the scene's objects into `world`, woken together as a scene load would, with the store as it is.
// The first tick runs the start-up: the level manager loads and instantiates, then the match resets.
inline GameScene build_game_scene(engine::World& world, TemplateLists lists, int crowd_members = 30) {
    using namespace scene_detail;
    GameScene scene;
    world.build_then_wake([&] {
        engine::GameObject& camera = world.create_object("Main Camera");
        camera.set_tag("MainCamera");
        camera.transform().set_position({0.0f, 12.0f, -10.0f});
        camera.transform().set_euler_angles({50.0f, 0.0f, 0.0f});
        camera.add_component<engine::Camera>();
        scene.camera = &camera.add_component<CameraControl>();
        scene.camera->smooth = 5.0f;

        engine::GameObject& ui = world.create_object("UI");
        engine::GameObject& crowd = world.create_object("Crowd");
        scene.crowd = &crowd.add_component<Fun>();
        scene.crowd->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        for (int i = 0; i < crowd_members; ++i) {
            engine::GameObject& member = world.create_object(numbered("Fan", i), &crowd);
            member.add_component<engine::Animator>();
            world.create_object("Body", &member).add_component<engine::MeshRenderer>();
            scene.crowd->funny.push_back(&member);
        }

        engine::GameObject& border = world.create_object("Border");
        auto& border_renderer = border.add_component<engine::MeshRenderer>();

        engine::GameObject& tutorial_object = world.create_object("Tutorial", &ui);
        scene.tutorial = &tutorial_object.add_component<Tutorial>();
        scene.tutorial->tut01Anim = &hint(world, tutorial_object, "Hint01");
        scene.tutorial->tut03Anim = &hint(world, tutorial_object, "Hint03");
        scene.tutorial->tut04Anim = &hint(world, tutorial_object, "Hint04");
        scene.tutorial->tutTxt = &label(world, tutorial_object, "HintText");

        engine::GameObject& match_panel = panel(world, ui, "MatchPanel");
        engine::GameObject& level_object = world.create_object("LevelManager");
        scene.levels = &level_object.add_component<LevelManager>();
        scene.levels->level_Tutorial = std::move(lists.tutorial);
        scene.levels->levels = std::move(lists.levels);
        scene.levels->matchPanel = &match_panel;
        scene.levels->leguaTxt = scene.levelLabel = &label(world, match_panel, "LevelLabel", "Level");
        scene.levels->partPoint01 = &image(world, match_panel, "Part1");
        scene.levels->partPoint02 = &image(world, match_panel, "Part2");
        scene.levels->openC = {1, 1, 0, 1};
        scene.levels->closeC = {0.3f, 0.3f, 0.3f, 1};

        engine::GameObject& match_object = world.create_object("GameManager");
        GameManager& match = match_object.add_component<GameManager>();
        scene.match = &match;
        match.levelManager = scene.levels;
        engine::GameObject& banner = panel(world, ui, "StartTimerPanel");
        banner.add_component<engine::Animator>();
        match.startTimerPanel = &banner;
        match.winPanel = &panel(world, ui, "WinPanel");
        match.winP = &panel(world, *match.winPanel, "WinP");
        match.loseP = &panel(world, *match.winPanel, "LoseP");
        match.startPanel = &panel(world, ui, "StartPanel");
        match.pausePanel = &panel(world, *match.winPanel, "PausePanel");
        match.hitTimerPanel = &panel(world, ui, "HitTimerPanel");
        match.nameBg = &panel(world, ui, "NameBg");
        match.pauseBtn = &panel(world, ui, "PauseButton");
        match.timerTxt = &label(world, ui, "Timer", "0:00");
        match.scoreTxtP = &label(world, ui, "ScorePlayer", "0");
        match.scoreTxtE = &label(world, ui, "ScoreEnemy", "0");
        match.winTxt = &label(world, *match.winPanel, "WinText");
        match.hitTimer = &image(world, *match.hitTimerPanel, "HitTimer");
        match.playerConfity = &world.create_object("PlayerConfetti");
        match.EnemyConfity = &world.create_object("EnemyConfetti");
        match.leftConfity = &world.create_object("LeftConfetti");
        match.rightConfity = &world.create_object("RightConfetti");
        match.flagImg = &image(world, *match.nameBg, "Flag");
        match.podlojkaColor = &image(world, *match.nameBg, "Backing");
        match.enemyName = &label(world, *match.nameBg, "EnemyName");
        match.flags = {"flag0", "flag1"};
        match.border = &border_renderer;
        match.TutorialColor = {0.9f, 0.9f, 0.9f, 1};
        match.LevelsColor = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.6f, 0.2f, 1, 1}};
    });
    return scene;
}

using Store = std::map<std::string, int>;

// A world with the given store contents and the game scene, started: one frame has run, so the level
// manager has loaded and the match has been reset. `configure` changes the scene before start-up. The
// singletons are static, so only one Game may be alive at a time.
struct Game {
    explicit Game(const Store& store = {}, TemplateLists lists = standard_lists(),
                  const std::function<void(GameScene&)>& configure = {}, std::uint64_t seed = 7)
        : world(seed) {
        world.log().set_echo(false);
        auto& store_system = world.system<engine::Prefs>();
        for (const auto& [key, value] : store)
            store_system.set_int(key, value);
        scene = build_game_scene(world, std::move(lists));
        if (configure)
            configure(scene);
        world.tick();
    }

    engine::Prefs& prefs() { return world.system<engine::Prefs>(); }
    // The stored value, -999 when the key is absent.
    int stored(const char* key) { return prefs().get_int(key, -999); }
    int level_copies() const { return static_cast<int>(world.find_objects_of_type<Ball>().size()); }
    // NextLevel as the end of a won match calls it, then the frame after it.
    void next_level() {
        scene.levels->NextLevel();
        world.tick();
    }
    void run_seconds(double seconds) {
        const auto frames = static_cast<int>(seconds / engine::World::headless_frame_seconds + 0.5);
        for (int i = 0; i < frames; ++i)
            world.tick();
    }

    engine::World world;
    GameScene scene;
};

// Pointer events fed at the next frame's input phase, as a finger would make them. Make it after the
// world and let it go first: it unplugs itself.
class ScriptedPointer : public engine::InputSource {
public:
    explicit ScriptedPointer(engine::World& world) : m_pointer(world.system<engine::Pointer>()) {
        m_pointer.set_source(this);
    }
    ScriptedPointer(const ScriptedPointer&) = delete;
    ScriptedPointer& operator=(const ScriptedPointer&) = delete;
    ~ScriptedPointer() override { m_pointer.set_source(nullptr); }
    void press() { m_next = Event::Press; }
    void release() { m_next = Event::Release; }

    void poll(engine::World&, engine::Pointer& pointer) override {
        if (m_next == Event::Press)
            pointer.press({270.0f, 300.0f});
        else if (m_next == Event::Release)
            pointer.release({270.0f, 300.0f});
        m_next = Event::None;
    }

private:
    enum class Event { None, Press, Release };
    engine::Pointer& m_pointer;
    Event m_next = Event::None;
};

} // namespace test
