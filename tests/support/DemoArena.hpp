/*
 * Fills a World with a fixed scene and hands back pointers to the parts that tests look at or
 * change. build_demo_arena does the work: `box` and `character` make the 3D objects, while `ui`
 * and `label` add layout and text to objects it has created itself. The 3D part is laid out around
 * the origin, with the player at negative z and the opponent at positive z. Other objects, such as
 * the walls, are reachable only through the world.
 */
#pragma once
// A small arena built in code for the presentation's tests: a camera behind the player's end, a pitch
// with a player half and an opponent half, walls, two characters, a ball with its trail and glow, and a
// HUD with two score labels and a start panel holding a button.

#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/ParticleEffect.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <string>

namespace test {

inline constexpr engine::Color player_blue{0.15f, 0.45f, 1.0f, 1.0f};
inline constexpr engine::Color enemy_red{1.0f, 0.2f, 0.2f, 1.0f};
inline constexpr engine::Color pitch_green{0.3f, 0.7f, 0.35f, 1.0f};
inline constexpr engine::Color panel_purple{0.35f, 0.2f, 0.6f, 0.95f};

// The pointers refer to objects and components made in the world given to build_demo_arena. The
// struct frees nothing, and it must not be used after that world is gone.
struct DemoArena {
    engine::Camera* camera = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* enemy = nullptr;
    engine::GameObject* ball = nullptr;
    engine::Animator* player_anim = nullptr;
    engine::GameObject* start_panel = nullptr;
    engine::Button* start_button = nullptr;
    engine::Text* score_player = nullptr;
    engine::GameObject* confetti = nullptr;
};

// `at` is the centre and is set as a position, while `size` is a local scale. Without a parent the
// object is created at the top level. The returned reference lets the caller go on changing it, as
// the ball does with its mesh.
inline engine::GameObject& box(engine::World& world, const char* name, glm::vec3 at, glm::vec3 size,
                               engine::Color color, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.create_object(name, parent);
    o.transform().set_position(at);
    o.transform().set_local_scale(size);
    // Relies on a new MeshRenderer already having a first material.
    o.add_component<engine::MeshRenderer>().materials[0].color = color;
    return o;
}

// Adds the RectTransform itself, so call it once per object.
inline engine::RectTransform& ui(engine::GameObject& o, glm::vec2 anchor_min, glm::vec2 anchor_max,
                                 glm::vec2 position, glm::vec2 size) {
    auto& rt = o.add_component<engine::RectTransform>();
    rt.anchor_min = anchor_min;
    rt.anchor_max = anchor_max;
    rt.anchored_position = position;
    rt.size = size;
    return rt;
}

// Taking the text by value sidesteps a false -Wrestrict of GCC 12 on short literal assignments.
inline engine::Text& label(engine::GameObject& o, std::string text, float size, engine::Color color) {
    auto& t = o.add_component<engine::Text>();
    t.text = std::move(text);
    t.font_size = size;
    t.color = color;
    return t;
}

// `heading` is in degrees: the opponent gets 180 and so faces the opposite way to the player, who
// gets 0.
inline engine::GameObject& character(engine::World& world, const char* name, glm::vec3 at, float heading,
                                     engine::Color team) {
    engine::GameObject& o = world.create_object(name);
    o.transform().set_position(at);
    o.transform().set_rotation(engine::heading_rotation(heading));
    auto& body = o.add_component<engine::SkinnedMeshRenderer>();
    // Indexes 1 and 5 need a new SkinnedMeshRenderer to come with at least six materials.
    body.materials[5].color = team;
    // A darker shade of the team colour: player_blue becomes (0.09, 0.27, 0.6). Only the colour
    // channels are scaled, so alpha stays 1.
    body.materials[1].color = engine::Color(glm::vec3(team) * 0.6f, 1.0f);
    o.add_component<engine::Animator>().controller = "humanoid";
    return o;
}

inline DemoArena build_demo_arena(engine::World& world) {
    using namespace engine;
    DemoArena arena;
    GameObject& cam = world.create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0.0f, 14.0f, -12.5f});
    // The direction is the camera's position negated, so it looks straight at the origin. Change
    // both together to keep the view centred.
    cam.transform().set_rotation(look_rotation(glm::vec3(0.0f, -14.0f, 12.5f)));
    arena.camera = &cam.add_component<Camera>();
    arena.camera->field_of_view = 50.0f;
    arena.camera->background_color = Color(0.16f, 0.2f, 0.32f, 1.0f);

    // Each half is 7 deep and centred 3.5 from the origin, so the two meet at z = 0. At 0.1 high
    // and centred on -0.05, their top is at y = 0, the level the characters stand on.
    box(world, "PitchPlayer", {0.0f, -0.05f, -3.5f}, {8.0f, 0.1f, 7.0f}, pitch_green);
    box(world, "PitchEnemy", {0.0f, -0.05f, 3.5f}, {8.0f, 0.1f, 7.0f}, Color(0.26f, 0.62f, 0.3f, 1.0f));
    // Its top is at 0.005 + 0.01 = 0.015, just above the pitch, so the two surfaces do not
    // coincide.
    box(world, "Midline", {0.0f, 0.005f, 0.0f}, {8.0f, 0.02f, 0.12f}, Color(1.0f));
    // The inner face is at 4.15 - 0.15 = 4, the edge of the 8 wide pitch. The goals meet its ends
    // in the same way, at 7.15 - 0.15 = 7.
    box(world, "WallLeft", {-4.15f, 0.3f, 0.0f}, {0.3f, 0.6f, 14.0f}, Color(0.92f, 0.92f, 0.95f, 1.0f));
    box(world, "WallRight", {4.15f, 0.3f, 0.0f}, {0.3f, 0.6f, 14.0f}, Color(0.92f, 0.92f, 0.95f, 1.0f));
    box(world, "GoalPlayer", {0.0f, 0.3f, -7.15f}, {3.0f, 0.6f, 0.3f}, player_blue);
    box(world, "GoalEnemy", {0.0f, 0.3f, 7.15f}, {3.0f, 0.6f, 0.3f}, enemy_red);
    box(world, "Block", {1.8f, 0.4f, 2.0f}, {1.2f, 0.8f, 0.6f}, enemy_red);

    arena.player = &character(world, "Player", {0.0f, 0.0f, -4.5f}, 0.0f, player_blue);
    arena.player_anim = arena.player->get_component<Animator>();
    arena.enemy = &character(world, "Enemy", {0.0f, 0.0f, 4.5f}, 180.0f, enemy_red);

    GameObject& ball = box(world, "Ball", {0.8f, 1.0f, -2.0f}, glm::vec3(0.6f), Color(1.0f));
    ball.get_component<MeshRenderer>()->mesh = MeshKind::Sphere;
    arena.ball = &ball;
    auto& trail = ball.add_component<TrailRenderer>();
    trail.materials[0].color = player_blue;
    trail.width = 0.5f;
    // A child of the ball, so it moves along with it.
    GameObject& glow = world.create_object("Glow", &ball);
    auto& sprite = glow.add_component<SpriteRenderer>();
    sprite.sprite = "glow";
    sprite.color = Color(0.4f, 0.7f, 1.0f, 0.8f);
    sprite.size = {2.0f, 2.0f};
    sprite.billboard = true;

    GameObject& confetti = world.create_object("Confetti");
    confetti.transform().set_position({0.0f, 0.5f, 6.0f});
    auto& effect = confetti.add_component<ParticleEffect>();
    effect.kind = "confetti";
    effect.duration = 3.0f;
    effect.size = 4.0f;
    // Set up in full but left inactive; a test switches it on through arena.confetti.
    confetti.set_active(false);
    arena.confetti = &confetti;

    GameObject& canvas = world.create_object("UI");
    ui(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject& top = world.create_object("TopBar", &canvas);
    // The anchors span the parent's full width at its top edge, and the negative width is an inset
    // from that span: 40 narrower than the parent.
    ui(top, {0, 1}, {1, 1}, {0, -60}, {-40, 90});
    top.add_component<Panel>().color = Color(0.1f, 0.12f, 0.22f, 0.85f);
    GameObject& sp = world.create_object("ScorePlayer", &top);
    // The two score labels share the bar by anchors alone, split at x = 0.5, so both follow its
    // width.
    ui(sp, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    arena.score_player = &label(sp, "0", 60.0f, player_blue);
    GameObject& se = world.create_object("ScoreEnemy", &top);
    ui(se, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    label(se, "0", 60.0f, enemy_red);

    GameObject& panel = world.create_object("StartPanel", &canvas);
    // Both anchors are the same point, the middle of the canvas, so the panel keeps its 420 by 300
    // size whatever the canvas measures.
    ui(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {420, 300});
    panel.add_component<Panel>().color = panel_purple;
    arena.start_panel = &panel;
    GameObject& title = world.create_object("Title", &panel);
    ui(title, {0, 1}, {1, 1}, {0, -70}, {0, 80});
    label(title, "READY?", 56.0f, Color(1.0f));
    GameObject& button = world.create_object("StartButton", &panel);
    ui(button, {0.5f, 0}, {0.5f, 0}, {0, 80}, {300, 100});
    button.add_component<Image>().color = Color(1.0f, 0.75f, 0.1f, 1.0f);
    // No click action is attached here.
    arena.start_button = &button.add_component<Button>();
    GameObject& play = world.create_object("Label", &button);
    ui(play, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    test::label(play, "PLAY", 48.0f, Color(1.0f));
    return arena;
}

} // namespace test
