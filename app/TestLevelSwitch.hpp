#pragma once
// --test-level: turns on the level manager's test switch ("testLvl") with the given template
// ("testLevel"), on the first scene and on every scene loaded after it, before the level manager starts.
// The fields are set through reflection, as a scene file would set them. The scene is searched once per
// load, in the frame it loads; other frames cost nothing.
//
// The run plays on a store of its own (the session gives it one in memory), so a designer's run never reads
// or moves the player's progress. Before the first level manager reads it, the store's tutorial step is
// set to that of a finished tutorial, so the template plays under regular match rules, or to the first
// step when the template is one of that level manager's tutorial templates, so it plays as the tutorial;
// a step given with --pref stays.

#include "platform/core/Reflect.hpp"
#include "platform/core/System.hpp"

#include <cstdint>
#include <string_view>

namespace engine {
struct ProjectSettings;
}

class TestLevelSwitch : public engine::System {
public:
    static constexpr std::string_view level_manager = "LevelManager";

    // `step_given`: --pref set the tutorial step, which the switch then leaves alone.
    TestLevelSwitch(engine::World& world, engine::TemplateRef level, const engine::ProjectSettings& project,
                    bool step_given)
        : System(world), m_level(std::move(level)), m_project(project), m_step_set(step_given) {}

    // Sets the switch on every level manager that has not started yet.
    void apply();
    // A scene loaded in this frame's end, before its level manager's first start pass.
    void end_frame() override;

private:
    void set_tutorial_step(const engine::Component& manager);

    std::uint64_t m_applied_loads = 0;
    engine::TemplateRef m_level;
    const engine::ProjectSettings& m_project;
    bool m_step_set;
};
