#pragma once
// --test-level: turns on the level manager's test switch ("testLvl") with the given template
// ("testLevel"), on the first scene and on every scene loaded after it, before the level manager starts.
// The fields are set through reflection, as a scene file would set them. The scene is searched once per
// load, in the frame it loads; other frames cost nothing.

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

    TestLevelSwitch(engine::World& world, engine::TemplateRef level, const engine::ProjectSettings& project)
        : System(world), m_level(std::move(level)), m_project(project) {}

    // Sets the switch on every level manager that has not started yet.
    void apply();
    // A scene loaded in this frame's end, before its level manager's first start pass.
    void end_frame() override;

private:
    std::uint64_t m_applied_loads = 0;
    engine::TemplateRef m_level;
    const engine::ProjectSettings& m_project;
};
