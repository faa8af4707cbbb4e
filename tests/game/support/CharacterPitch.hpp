#pragma once
// A small pitch for character and bomb scenarios: a floor the pointer ray meets, a camera straight above
// it, a match controller that holds the shared match state (switched off, so no clock or reset runs and
// a test sets the flags it needs), a ball that is only data (switched off, so the test places it), and a
// scripted finger. Characters, helpers and bombs are added by the test and start on the next frame.

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/match/GameManager.hpp"
#include "game/props/Bomba.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/ui/Image.hpp"

#include <cmath>
#include <deque>
#include <string>

namespace test {

// A finger played frame by frame: each call queues one event for the next frame's input phase.
class ScriptedFinger final : public engine::InputSource {
public:
    enum class Kind { Down, Move, Up };

    void queue(Kind kind, glm::vec2 at) { m_events.push_back({kind, at}); }
    void poll(engine::World&, engine::Pointer& pointer) override {
        for (const Event& event : m_events) {
            if (event.kind == Kind::Down)
                pointer.press(event.at);
            else if (event.kind == Kind::Move)
                pointer.move(event.at);
            else
                pointer.release(event.at);
        }
        m_events.clear();
    }

private:
    struct Event {
        Kind kind;
        glm::vec2 at;
    };
    std::deque<Event> m_events;
};

class CharacterPitch {
public:
    static constexpr double frame = engine::World::headless_frame_seconds;

    explicit CharacterPitch(std::uint64_t seed = 7) : world(seed) {
        world.log().set_echo(false);
        world.system<engine::Physics>();
        world.system<engine::Pointer>().set_source(&finger);

        // Straight above the centre spot: screen right is +x, screen up is +z.
        engine::GameObject& eye = world.create_object("Main Camera");
        eye.set_tag("MainCamera");
        eye.transform().set_position({0.0f, 40.0f, 0.0f});
        eye.transform().set_euler_angles({90.0f, 0.0f, 0.0f});
        camera = &eye.add_component<engine::Camera>();

        engine::GameObject& floor = world.create_object("Floor");
        floor.transform().set_position({0.0f, -0.5f, 0.0f});
        floor.add_component<engine::BoxCollider>().set_size({40.0f, 1.0f, 60.0f});

        gm = &world.create_object("GameManager").add_component<GameManager>();
        gm->set_enabled(false);
        gm->stopGame = false;
        gm->goal = false;
        gm->curColor = {0.8f, 0.1f, 0.1f, 1.0f};
        gm->TutorialColor = {0.9f, 0.6f, 0.1f, 1.0f};

        engine::GameObject& ball_object = world.create_object("Ball");
        ball_object.set_tag("Ball");
        ball_object.set_layer(engine::ignore_raycast_layer);
        ball_object.transform().set_position({0.0f, 0.0f, 30.0f}); // far off, out of everybody's reach
        ball_object.add_component<engine::SphereCollider>().set_radius(0.35f);
        ball = &ball_object.add_component<Ball>();
        ball->set_enabled(false);
    }
    ~CharacterPitch() { world.system<engine::Pointer>().set_source(nullptr); }

    // Each builder makes its whole object tree, then wakes it, as a template instantiation does; the
    // components start on the next frame.
    PlayerController& add_player(glm::vec3 at = {0.0f, 1.0f, -8.0f}, float speed = 10.0f) {
        PlayerController* made = nullptr;
        world.build_then_wake([&] { made = &build_player(at, speed); });
        return *made;
    }
    EnemyController& add_enemy(glm::vec3 at = {0.0f, 1.0f, 8.0f}, float speed = 4.0f) {
        EnemyController* made = nullptr;
        world.build_then_wake([&] { made = &build_enemy(at, speed); });
        return *made;
    }
    Helpers& add_helper(HelperType kind, glm::vec3 at, float speed = 5.0f) {
        Helpers* made = nullptr;
        world.build_then_wake([&] { made = &build_helper(kind, at, speed); });
        return *made;
    }
    // A dormant bomb: hidden model, trigger volume off until armed.
    Bomba& add_bomb(glm::vec3 at, float radius = 20.0f) {
        Bomba* made = nullptr;
        world.build_then_wake([&] { made = &build_bomb(at, radius); });
        return *made;
    }

    // The pixel a point of the ground (y = 0) shows at.
    glm::vec2 screen(float x, float z) const {
        const glm::vec3 pixel = camera->world_to_screen({x, 0.0f, z});
        return {pixel.x, pixel.y};
    }
    void down(float x, float z) { finger.queue(ScriptedFinger::Kind::Down, screen(x, z)); }
    void move(float x, float z) { finger.queue(ScriptedFinger::Kind::Move, screen(x, z)); }
    void up(float x, float z) { finger.queue(ScriptedFinger::Kind::Up, screen(x, z)); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.tick();
    }
    // At least `seconds` of game time at time scale 1, in whole frames.
    void run(double seconds) { frames(static_cast<int>(std::ceil(seconds / frame - 1e-6))); }
    // Ticks until the next frame's counter leaves `remainder` modulo `period`.
    void align(int period, int remainder) {
        while ((world.time().frame_count + 1) % period != remainder)
            world.tick();
    }

    int log_count(const std::string& line) {
        int count = 0;
        for (const std::string& entry : world.log().recent())
            count += entry == line;
        return count;
    }

    engine::World world;
    ScriptedFinger finger;
    engine::Camera* camera = nullptr;
    GameManager* gm = nullptr;
    Ball* ball = nullptr;

private:
    // The player's character: box collider, kinematic body, a model child one unit down with the
    // animator, an aim marker, smoke and a charge meter.
    PlayerController& build_player(glm::vec3 at, float speed) {
        engine::GameObject& object = character("Player", "Player", at);
        auto& control = object.add_component<PlayerController>();
        control.speed = speed;
        engine::GameObject& model = world.create_object("Model", &object);
        model.transform().set_local_position({0.0f, -1.0f, 0.0f});
        model.add_component<engine::Animator>();
        control.point = &world.create_object("Point");
        control.smoke = &world.create_object("Smoke", &object);
        control.fireball_bar = &world.create_object("FireballBar").add_component<engine::Image>();
        gm->player = &control;
        return control;
    }

    EnemyController& build_enemy(glm::vec3 at, float speed) {
        engine::GameObject& object = character("Enemy", "Enemy", at);
        auto& enemy = object.add_component<EnemyController>();
        enemy.speed = speed;
        engine::GameObject& model = world.create_object("Model", &object);
        model.add_component<engine::Animator>();
        enemy.body = &model.add_component<engine::SkinnedMeshRenderer>();
        enemy.cap = &world.create_object("Cap", &model).add_component<engine::MeshRenderer>();
        enemy.smoke = &world.create_object("Smoke", &object);
        gm->enemy = &enemy;
        return enemy;
    }

    Helpers& build_helper(HelperType kind, glm::vec3 at, float speed) {
        engine::GameObject& object = character("Helper", "Helper", at);
        auto& helper = object.add_component<Helpers>();
        helper.helperType = kind;
        helper.speed = speed;
        engine::GameObject& model = world.create_object("Model", &object);
        model.add_component<engine::Animator>();
        helper.render = &model.add_component<engine::SkinnedMeshRenderer>();
        helper.playerTeam = {0.1f, 0.3f, 0.9f, 1.0f};
        helper.smoke = &world.create_object("Smoke", &object);
        return helper;
    }

    Bomba& build_bomb(glm::vec3 at, float radius) {
        engine::GameObject& object = world.create_object("Bomb");
        object.set_tag("Bomba");
        object.transform().set_position(at);
        auto& bomb = object.add_component<Bomba>();
        bomb.radius = radius;
        bomb.Mesh = &world.create_object("Mesh", &object);
        bomb.explosionVFX = &world.create_object("Explosion", &object);
        bomb.explosionVFX->set_active(false);
        auto& volume = object.add_component<engine::SphereCollider>();
        volume.set_radius(0.6f);
        volume.set_trigger(true);
        bomb.sColl = &volume;
        bomb.rb = &object.add_component<engine::Rigidbody>();
        bomb.rb->set_use_gravity(false);
        return bomb;
    }

    // A character's object: its tag, the layer pointer rays pass, a box collider and a kinematic body.
    engine::GameObject& character(const char* name, const char* tag, glm::vec3 at) {
        engine::GameObject& object = world.create_object(name);
        object.set_tag(tag);
        object.set_layer(engine::ignore_raycast_layer);
        object.transform().set_position(at);
        object.add_component<engine::BoxCollider>().set_size({1.0f, 2.0f, 1.0f});
        auto& body = object.add_component<engine::Rigidbody>();
        body.set_use_gravity(false);
        body.set_kinematic(true);
        return object;
    }
};

} // namespace test
