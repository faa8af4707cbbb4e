#include "game/props/Fun.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/graphics/MeshRenderer.hpp"

namespace {

// Shares of the crowd, as thresholds a random value in 0..1 must exceed.
constexpr float shown_threshold = 0.2f;      // about four in five members are shown
constexpr float calm_cheer_threshold = 0.8f; // at start and after a goal, about one in five cheers
constexpr float goal_cheer_threshold = 0.5f; // during a goal, about one in two

void set_cheering(engine::GameObject& member, bool cheering) {
    if (auto* animator = member.get_component<engine::Animator>())
        animator->set_enabled(cheering);
}

} // namespace

void Fun::reflect(engine::Reflector& r) {
    using engine::Access;
    r.field("funny", funny, "crowd member that cheers at a goal");
    r.field("colors", colors, "colours a member can get; not empty");
    r.field("render", render, Access::State, "renderer of the member coloured last");
    r.field("index", index, Access::State, "colour index drawn last");
}

void Fun::start() {
    ColorSetup();
}

void Fun::ColorSetup() {
    engine::Random& random = world().random();
    for (engine::GameObject* member : funny) {
        if (!member)
            continue;
        member->set_active(random.value() > shown_threshold);
        set_cheering(*member, random.value() > calm_cheer_threshold);
        if (!member->active_self())
            continue;
        render = member->get_component_in_children<engine::MeshRenderer>();
        index = random.range(0, static_cast<int>(colors.size()));
        if (render && !colors.empty())
            render->set_color(0, colors[static_cast<std::size_t>(index)]);
    }
}

void Fun::FunAnim() {
    cheer_shown(goal_cheer_threshold);
}

void Fun::FunAnimOff() {
    cheer_shown(calm_cheer_threshold);
}

// Decides every shown member anew; hidden members are left as they are.
void Fun::cheer_shown(float threshold) {
    engine::Random& random = world().random();
    for (engine::GameObject* member : funny)
        if (member && member->active_self())
            set_cheering(*member, random.value() > threshold);
}
