/*
 * Checks the path of physics settings from project JSON to the simulation. The first tests look at
 * layer names and at reading: keys that are present replace defaults, absent ones keep them, and a
 * faulty document is reported and leaves the settings as they were. Later ones hand settings to
 * the physics system and step a ball to see gravity, step length and ignored layer pairs take
 * effect. The last creates each physics component through the registry by its name.
 */
#include "PhysicsTestSupport.hpp"
#include "platform/core/Registry.hpp"
#include "platform/physics/ConstantForce.hpp"
#include "platform/physics/PhysicsSettings.hpp"
#include "platform/physics/RegisterPhysics.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

TEST(LayerNames, BuiltInLayersAndLookups) {
    const engine::LayerNames names;
    EXPECT_EQ(names.name(0), "Default");
    EXPECT_EQ(names.name(2), "Ignore Raycast");
    EXPECT_EQ(names.name(3), "");
    // An index past the last layer gives an empty name, just like a layer without one, so callers
    // need no range check for this lookup.
    EXPECT_EQ(names.name(40), "");
    EXPECT_EQ(names.find("Water"), 4);
    EXPECT_EQ(names.find("UI"), 5);
    // Unnamed layers hold an empty string, yet searching for one finds nothing instead of the
    // first free layer.
    EXPECT_EQ(names.find(""), std::nullopt);
    EXPECT_EQ(names.find("Ball"), std::nullopt);
    EXPECT_FALSE(engine::default_query_layers.contains(engine::ignore_raycast_layer));
    EXPECT_TRUE(engine::default_query_layers.contains(0));
}

TEST(PhysicsSettings, ReadsEveryKey) {
    const json project = json::parse(R"({
        "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ball", "Block"],
        "tags": ["Ball"],
        "physics": { "gravity": [0, -20, 1], "fixedTimestep": 0.01, "queriesHitTriggers": false,
                     "ignoreCollisions": [["Ball", "Water"], ["Block", "Block"]] } })");
    engine::PhysicsSettings settings;
    std::vector<std::string> faults;
    // Asserted rather than expected, as the checks below mean nothing if reading failed.
    ASSERT_TRUE(engine::read_physics_settings(project, settings, faults));
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(settings.gravity, glm::vec3(0, -20, 1));
    EXPECT_FLOAT_EQ(settings.fixed_delta, 0.01f);
    EXPECT_FALSE(settings.queries_hit_triggers);
    // A layer's number is its place in the list counted from 0, and empty entries hold their
    // place, so Ball is 8.
    EXPECT_EQ(settings.layers.find("Ball"), 8);
    EXPECT_EQ(settings.layers.find("Block"), 9);
    EXPECT_FALSE(settings.collisions.collides(8, 4));
    // A pair is given once and holds in both directions.
    EXPECT_FALSE(settings.collisions.collides(4, 8));
    // A layer may be paired with itself, which stops its own members from colliding with each
    // other.
    EXPECT_FALSE(settings.collisions.collides(9, 9));
    EXPECT_TRUE(settings.collisions.collides(8, 9));
}

TEST(PhysicsSettings, AbsentKeysKeepTheDefaults) {
    engine::PhysicsSettings settings;
    std::vector<std::string> faults;
    ASSERT_TRUE(engine::read_physics_settings(json::object(), settings, faults));
    EXPECT_EQ(settings, engine::PhysicsSettings{});
    EXPECT_EQ(settings.gravity, glm::vec3(0, -9.81f, 0));
    EXPECT_TRUE(settings.queries_hit_triggers);
}

TEST(PhysicsSettings, ShortLayerListKeepsTheBuiltInNamesPastIt) {
    engine::PhysicsSettings settings;
    std::vector<std::string> faults;
    ASSERT_TRUE(
        engine::read_physics_settings(json::parse(R"({"layers": ["Default", "Pitch"]})"), settings, faults));
    // The list replaces names by position: Pitch takes slot 1 from TransparentFX, which can then
    // no longer be found, while Water in slot 4 lies past the list's end and stays.
    EXPECT_EQ(settings.layers.find("Pitch"), 1);
    EXPECT_EQ(settings.layers.find("TransparentFX"), std::nullopt);
    EXPECT_EQ(settings.layers.find("Water"), 4);
}

// A project document with one mistake, and the full message it should give: a JSON pointer to the
// offending value, then what was expected there.
struct FaultCase {
    const char* project;
    const char* fault;
};

class PhysicsSettingsFault : public testing::TestWithParam<FaultCase> {};

TEST_P(PhysicsSettingsFault, IsReportedWithItsPointerAndChangesNothing) {
    engine::PhysicsSettings settings;
    // Differs from the default, so a failed read that reset the settings to defaults would be
    // noticed too.
    settings.gravity = {1, 2, 3};
    const engine::PhysicsSettings before = settings;
    std::vector<std::string> faults;
    EXPECT_FALSE(engine::read_physics_settings(json::parse(GetParam().project), settings, faults));
    // Comparing whole lists also requires that one mistake is reported exactly once.
    EXPECT_EQ(faults, (std::vector<std::string>{GetParam().fault}));
    EXPECT_EQ(settings, before);
}

// A fault at the root has an empty pointer, so its message begins with the colon. Positions count
// from 0, so /layers/1 is the second name. Water in slot 1 clashes with the built-in Water, which
// a list of two leaves in slot 4. Unknown keys are faults as well, so a misspelt setting does not
// pass silently.
INSTANTIATE_TEST_SUITE_P(
    Faults, PhysicsSettingsFault,
    testing::Values(
        FaultCase{R"([])", ": expected an object"},
        FaultCase{R"({"layers": "Ball"})", "/layers: expected a list of layer names"},
        FaultCase{R"({"layers": ["Default", 7]})", "/layers/1: expected a layer name (a string)"},
        FaultCase{R"({"layers": ["Default", "Ball", "Ball"]})",
                  "/layers/2: layer name \"Ball\" is used twice"},
        FaultCase{R"({"layers": ["Default", "Water"]})", "/layers/1: layer name \"Water\" is used twice"},
        FaultCase{R"({"physics": []})", "/physics: expected an object"},
        FaultCase{R"({"physics": {"gravity": [0, -9.81]}})", "/physics/gravity: expected 3 numbers"},
        FaultCase{R"({"physics": {"gravity": [0, "down", 0]}})", "/physics/gravity/1: expected a number"},
        FaultCase{R"({"physics": {"fixedTimestep": 0}})",
                  "/physics/fixedTimestep: expected a positive number of seconds"},
        FaultCase{R"({"physics": {"fixedTimestep": -0.02}})",
                  "/physics/fixedTimestep: expected a positive number of seconds"},
        // A frame runs as many steps as fit in it: a billionth of a second would never end one.
        FaultCase{R"({"physics": {"fixedTimestep": 1e-9}})",
                  "/physics/fixedTimestep: expected at least 0.001 s (a thousand steps a second)"},
        FaultCase{R"({"physics": {"queriesHitTriggers": 1}})",
                  "/physics/queriesHitTriggers: expected true or false"},
        FaultCase{R"({"physics": {"ignoreCollisions": [["Default"]]}})",
                  "/physics/ignoreCollisions/0: expected a pair of layer names"},
        FaultCase{R"({"physics": {"ignoreCollisions": [["Default", "Lava"]]}})",
                  "/physics/ignoreCollisions/0/1: unknown layer \"Lava\""},
        FaultCase{R"({"physics": {"gravty": [0, 0, 0]}})", "/physics/gravty: unknown physics setting"}));

TEST(PhysicsSettings, IgnoreCollisionsNameLayersTheSameFileNames) {
    engine::PhysicsSettings settings;
    std::vector<std::string> faults;
    EXPECT_TRUE(engine::read_physics_settings(
        json::parse(R"({"layers": ["Default", "", "", "", "", "", "", "", "Ball"],
                        "physics": {"ignoreCollisions": [["Ball", "Default"]]}})"),
        settings, faults));
    // Ball is no built-in name, so the pair can be resolved only through the layer list in the
    // same document.
    EXPECT_FALSE(settings.collisions.collides(0, 8));
}

TEST(Physics, ConfigureSetsGravityAndTheStep) {
    engine::World world;
    engine::PhysicsSettings settings;
    settings.gravity = {0, 0, 4};
    settings.fixed_delta = 0.01f;
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 0, 0});
    test::add_body(ball, false);
    // The ball already has its body here, so the new gravity must reach existing bodies and not
    // just later ones.
    test::physics(world).configure(settings);
    EXPECT_FLOAT_EQ(world.time().fixed_delta, 0.01f);
    // The helper ticks by the world's current step length, so these are ten steps of 0.01 s and
    // the ball moves 4 * 0.0001 * 55 = 0.022 along z.
    test::step(world, 10);
    // Exact, because the new gravity has no y part: any trace of the default would show here.
    EXPECT_EQ(ball.transform().position().y, 0.0f);
    EXPECT_NEAR(ball.transform().position().z, 4.0f * 0.01f * 0.01f * 55.0f, 1e-5f);
}

TEST(Physics, IgnoredLayerPairLetsABodyFallThroughTheFloor) {
    engine::World world;
    engine::PhysicsSettings settings;
    settings.collisions.set_collides(0, 4, false);
    test::physics(world).configure(settings);
    test::make_box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& ball = test::make_sphere(world, "Ball", {0, 1, 0});
    // Puts the ball on the other layer of the ignored pair; the floor stays on the layer it was
    // created with.
    ball.set_layer(4);
    test::add_body(ball, false);
    test::step(world, 100);
    // If the pair still collided, the ball would rest at y 0.5. Falling freely for 100 steps it
    // drops almost 20.
    EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST(RegisterPhysics, EveryPhysicsComponentIsCreatableByName) {
    engine::ComponentRegistry registry;
    engine::register_physics_components(registry);
    engine::World world;
    engine::GameObject& object = world.create_object();
    for (const char* name :
         {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody", "ConstantForce"}) {
        const auto* factory = registry.find(name);
        // Stops before a missing factory is called through a null pointer, and prints the name
        // that was not found.
        ASSERT_NE(factory, nullptr) << name;
        // The factory adds the component to the object it is given, so one object collects all
        // five.
        EXPECT_EQ((*factory)(object).type_name(), name);
    }
}

} // namespace
