/*
 * Gathers the effect names of the look table once, at registration, and hands them to a rule that
 * walks whole object trees. The rule checks against that copy, so a name added to the table
 * afterwards is unknown to it. Each unknown kind becomes a fault of its own, and the walk goes on
 * after it.
 */
#include "game/looks/LookRules.hpp"

#include "game/looks/GameLooks.hpp"
#include "platform/core/Excerpt.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/data/FileRules.hpp"
#include "platform/data/ObjectNames.hpp"
#include "platform/graphics/ParticleEffect.hpp"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

void check_effects(const engine::GameObject& object, const std::vector<std::string>& known,
                   const std::string& listed, engine::RuleReport& report) {
    for (const engine::ParticleEffect* effect : object.get_components<engine::ParticleEffect>())
        if (std::find(known.begin(), known.end(), effect->kind) == known.end())
            report.fault(&object, "ParticleEffect kind " + engine::quote(effect->kind) +
                                      " is not an effect of the game (" + listed + ")" +
                                      engine::did_you_mean(effect->kind, known));
    // Goes down depth first, so an object's own faults are reported before those of its children.
    for (const engine::GameObject* child : object.children())
        check_effects(*child, known, listed, report);
}

} // namespace

void register_look_rules(engine::FileRules& rules) {
    // Shared with the rule, which still needs the names after this function has returned.
    auto known = std::make_shared<std::vector<std::string>>();
    std::string listed;
    for (const auto& [name, motion] : game_looks().particles) {
        listed += (listed.empty() ? "" : ", ") + name;
        known->push_back(name);
    }
    rules.add("", [known, listed](std::span<engine::GameObject* const> tops, engine::RuleReport& report) {
        for (const engine::GameObject* top : tops)
            check_effects(*top, *known, listed, report);
    });
}
