/*
 * Loads a small scene from JSON into a live world, checks that the built-in components took their
 * fields from it, then dumps two of its objects back to JSON and compares names and values. A
 * second test writes one-object levels and asks only whether faults are found in them. Both
 * register the built-ins before they read data, because the JSON refers to components by name. The
 * loading test goes in order: project, scene file, attaching the assets to the world, then loading
 * the scene by name.
 */
#include "platform/anim/Animator.hpp"
#include "platform/data/StateDump.hpp"
#include "platform/graphics/Builtins.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/ParticleEffect.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/DataFixture.hpp"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

// A designer's scene using the built-ins under their data names.
constexpr std::string_view arena_scene = R"({ "name": "arena", "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -10], "euler": [50, 0, 0],
    "components": { "Camera": { "fieldOfView": 40, "farClip": 200 } } },
  { "name": "Border", "components": { "MeshRenderer": { "mesh": "cylinder",
      "materials": [{ "color": [1, 0, 0] }, { "color": [0, 0, 1, 0.3], "translucent": true }] } } },
  { "name": "Enemy", "components": { "SkinnedMeshRenderer": {}, "Animator": { "applyRootMotion": true } } },
  { "name": "playerConfity", "active": false,
    "components": { "ParticleEffect": { "kind": "confetti", "duration": 3 } } },
  { "name": "UI", "components": { "RectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
    "children": [
      { "name": "hitTimer", "components": { "RectTransform": {},
          "Image": { "sprite": "circle", "fillAmount": 1.5, "fillMethod": "radial" } } },
      { "name": "timerTxt", "components": { "RectTransform": {},
          "Text": { "text": "<b>0:00</b>", "alignment": "upperCenter", "enabled": false } } } ] } ] })";

} // namespace

TEST(Builtins, LoadFromSceneDataAndDumpUnderTheirNames) {
    test::DataFixture data;
    engine::register_builtin_components(data.components);
    // The scene's camera carries the tag "MainCamera", which the project file lists.
    data.files.write("project.json", R"({ "tags": ["MainCamera"] })");
    data.files.write("scenes/arena.json", arena_scene);
    engine::DataErrors errors;
    ASSERT_TRUE(data.assets.load_project(errors));
    // The streamed message is evaluated only when the assertion fails, so front() is not called
    // after a successful load.
    ASSERT_TRUE(data.assets.load_scene("arena", errors)) << errors.front().to_string();

    engine::World world;
    world.log().set_echo(false);
    data.assets.attach(world);
    ASSERT_TRUE(world.load_scene("arena"));

    engine::Camera* camera = engine::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->field_of_view, 40.0f);
    auto* border = world.find("Border")->get_component<engine::MeshRenderer>();
    EXPECT_EQ(border->mesh, engine::MeshKind::Cylinder);
    ASSERT_EQ(border->materials.size(), 2u);
    EXPECT_TRUE(border->materials[1].translucent);
    // The scene gives this renderer an empty object, so the six materials are defaults and not
    // data.
    EXPECT_EQ(world.find("Enemy")->get_component<engine::SkinnedMeshRenderer>()->materials.size(), 6u);
    auto* fill = world.find_path("UI/hitTimer")->get_component<engine::Image>();
    // The scene asks for 1.5, and the fill is held at 1.
    EXPECT_EQ(fill->fill_amount(), 1.0f);
    EXPECT_EQ(fill->fill_method, engine::FillMethod::Radial);
    auto* label = world.find_path("UI/timerTxt")->get_component<engine::Text>();
    EXPECT_FALSE(label->enabled());
    // The label's data is "<b>0:00</b>"; the plain text leaves the markup out.
    EXPECT_EQ(label->plain_text(), "0:00");

    // No tick runs between this call and the dump, so the trigger is still waiting and shows a
    // pending count of 1.
    world.find("Enemy")->get_component<engine::Animator>()->set_trigger("fly");
    const engine::StateDump dump(data.assets.project());
    const auto live = engine::StateDump::live_set(world);
    const json enemy = dump.object(*world.find("Enemy"), live)["components"];
    EXPECT_EQ(enemy["Animator"]["applyRootMotion"], true);
    EXPECT_EQ(enemy["Animator"]["triggers"], json::parse(R"([{ "name": "fly", "pending": 1 }])"));
    EXPECT_EQ(enemy["SkinnedMeshRenderer"]["mesh"], "humanoid");
    const json timer = dump.object(*world.find_path("UI/timerTxt"), live)["components"];
    EXPECT_EQ(timer["Text"]["alignment"], "upperCenter");
    EXPECT_EQ(timer["Text"]["enabled"], false);
}

TEST(Builtins, DataIsCheckedAgainstTheirFields) {
    test::DataFixture data;
    engine::register_builtin_components(data.components);
    int files = 0;
    // The counter gives each case a file of its own, levels/case1.json, levels/case2.json and so
    // on, so no case overwrites an earlier one.
    const auto faults = [&](std::string_view components) {
        const std::string file = "levels/case" + std::to_string(++files) + ".json";
        data.files.write(file, std::string(R"({ "objects": [{ "name": "Fx", "components": )") +
                                   std::string(components) + "}] }");
        return data.faults_of(file);
    };
    EXPECT_FALSE(faults(R"({ "ParticleEffect": { "isPlaying": true } })").empty());
    // The dump writes "triggers" for an Animator, as the test above shows, but a level may not set
    // them.
    EXPECT_FALSE(faults(R"({ "Animator": { "triggers": [] } })").empty());
    EXPECT_FALSE(faults(R"({ "MeshRenderer": { "mesh": "teapot" } })").empty());
    // A colour of three numbers is accepted; the fourth may be left out.
    const auto good = faults(R"({ "TrailRenderer": { "time": 0.3, "startColor": [1, 1, 1] } })");
    EXPECT_TRUE(good.empty()) << good.front();
}
