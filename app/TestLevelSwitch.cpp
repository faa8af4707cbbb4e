/*
 * Points level managers that have not started yet at the template under test, by reflecting a
 * two-field JSON patch into them. The session calls apply() for the first scene; from then on
 * end_frame() compares the world's count of scene loads with the last one handled and applies the
 * patch again when it has changed.
 */
#include "app/TestLevelSwitch.hpp"

#include "game/levels/LevelManager.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/storage/Prefs.hpp"

#include <algorithm>

namespace {

// Hands the reader the one template it may name; anything amiss goes to the world's log.
class SwitchContext final : public engine::ReadContext {
public:
    SwitchContext(engine::World& world, const engine::TemplateRef& level,
                  const engine::ProjectSettings& project)
        : m_world(world), m_level(level), m_project(project) {}

    void fault(std::string pointer, std::string message) override {
        m_world.log().line("--test-level: " + pointer + ": " + message);
    }
    const engine::ProjectSettings& project() const override { return m_project; }
    engine::GameObject* find_object(std::string_view) override { return nullptr; }
    std::shared_ptr<const engine::Prefab> find_template(std::string_view, std::string&) override {
        return m_level.prefab;
    }
    const engine::MethodRegistry& methods() const override { return engine::method_registry(); }

private:
    // Plain references will do: a context lives only for one apply() call.
    engine::World& m_world;
    const engine::TemplateRef& m_level;
    const engine::ProjectSettings& m_project;
};

} // namespace

void TestLevelSwitch::end_frame() {
    if (world().scene_loads() != m_applied_loads)
        apply();
}

void TestLevelSwitch::apply() {
    // Noted first, so that each load is handled once: after load 1, frames pass by until the count
    // reads 2.
    m_applied_loads = world().scene_loads();
    const nlohmann::json patch{{"testLvl", true}, {"testLevel", m_level.file}};
    SwitchContext context(world(), m_level, m_project);
    for (engine::GameObject* object : world().all_objects())
        for (const auto& component : object->components())
            if (component->alive() && !component->started() && component->type_name() == level_manager) {
                engine::JsonReader reader(patch, "", context);
                component->reflect(reader);
                set_tutorial_step(*component);
            }
}

void TestLevelSwitch::set_tutorial_step(const engine::Component& manager) {
    if (m_step_set)
        return;
    // The first manager found decides for the whole run; later scenes keep the step that play has
    // reached.
    m_step_set = true;
    const auto* levels = dynamic_cast<const LevelManager*>(&manager);
    // Files are compared as text, so m_level.file must be spelled as the data spells it, relative
    // to the assets folder.
    const bool tutorial_template =
        levels && std::any_of(levels->level_Tutorial.begin(), levels->level_Tutorial.end(),
                              [&](const engine::TemplateRef& step) { return step.file == m_level.file; });
    world().system<engine::Prefs>().set_int(LevelManager::tutorial_step_key,
                                            tutorial_template ? 0 : LevelManager::tutorial_skipped_step);
}
