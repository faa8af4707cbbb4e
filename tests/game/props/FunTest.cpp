/*
 * Runs a Fun component over a crowd large enough for its random choices to be checked as shares.
 * Each test builds a Crowd, whose constructor wires up the members, wakes them and ticks the world
 * once, so the test starts with the choices already made. The tests then read them back from the
 * members: active or not, animator on or off, and the colour on the body's material.
 */
#include "game/props/Fun.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/graphics/MeshRenderer.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int members = 2000;

struct Crowd {
    explicit Crowd(std::vector<engine::Color> colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}})
        : world(11) {
        world.log().set_echo(false);
        // The list of members and the colours are filled in before anything wakes.
        world.build_then_wake([&] {
            fun = &world.create_object("Crowd").add_component<Fun>();
            fun->colors = std::move(colors);
            for (int i = 0; i < members; ++i) {
                engine::GameObject& member = world.create_object("Fan", &fun->game_object());
                member.add_component<engine::Animator>();
                world.create_object("Body", &member).add_component<engine::MeshRenderer>();
                fun->funny.push_back(&member);
            }
        });
        world.tick();
    }

    static engine::Animator& animator(engine::GameObject* member) {
        return *member->get_component<engine::Animator>();
    }
    // Also called for members that are switched off, so the search has to reach a body under an
    // inactive parent.
    static engine::Color color(engine::GameObject* member) {
        return member->get_component_in_children<engine::MeshRenderer>(true)->materials[0].color;
    }
    // Share of the shown members whose animator is on.
    double cheering_share() const {
        // With nobody shown this divides zero by zero, and the resulting NaN fails the caller's
        // EXPECT_NEAR.
        int shown = 0, cheering = 0;
        for (engine::GameObject* member : fun->funny)
            if (member->active_self()) {
                ++shown;
                cheering += animator(member).enabled();
            }
        return static_cast<double>(cheering) / shown;
    }

    engine::World world;
    Fun* fun = nullptr;
};

} // namespace

TEST(Fun, ShowsAboutFourInFiveAndLetsAboutOneInFiveCheer) {
    Crowd crowd;
    int shown = 0, cheering = 0;
    for (engine::GameObject* member : crowd.fun->funny) {
        shown += member->active_self();
        cheering += Crowd::animator(member).enabled(); // hidden members are decided too
    }
    // The tolerance of 0.04 is 80 members, so 1520 to 1680 of the 2000 may be shown.
    EXPECT_NEAR(shown / double(members), 0.8, 0.04);
    EXPECT_NEAR(cheering / double(members), 0.2, 0.04);
}

TEST(Fun, ShownMembersWearAColourOfTheListAndHiddenOnesKeepTheirs) {
    Crowd crowd;
    std::set<std::vector<float>> seen;
    for (engine::GameObject* member : crowd.fun->funny) {
        const engine::Color c = Crowd::color(member);
        if (!member->active_self()) {
            // White is not in the crowd's list, so a hidden member that had been given a colour
            // would be caught.
            EXPECT_EQ(c, engine::Color(1.0f));
            continue;
        }
        EXPECT_NE(std::find(crowd.fun->colors.begin(), crowd.fun->colors.end(), c), crowd.fun->colors.end());
        seen.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Fun, WithOneColourEveryShownMemberGetsIt) {
    const engine::Color only{0.2f, 0.4f, 0.6f, 1.0f};
    Crowd crowd({only});
    for (engine::GameObject* member : crowd.fun->funny) {
        if (member->active_self()) {
            EXPECT_EQ(Crowd::color(member), only);
        }
    }
}

TEST(Fun, GoalsLetAboutHalfCheerThenAboutAFifth) {
    Crowd crowd;
    // Mark the hidden members' animators so a touch would show.
    std::vector<std::pair<engine::Animator*, bool>> hidden;
    // Taken before the first goal call, because the comparison at the end needs the earlier state.
    for (engine::GameObject* member : crowd.fun->funny)
        if (!member->active_self())
            hidden.emplace_back(&Crowd::animator(member), Crowd::animator(member).enabled());

    crowd.fun->FunAnim();
    EXPECT_NEAR(crowd.cheering_share(), 0.5, 0.04);
    crowd.fun->FunAnimOff();
    EXPECT_NEAR(crowd.cheering_share(), 0.2, 0.04);
    for (const auto& [animator, enabled] : hidden)
        EXPECT_EQ(animator->enabled(), enabled);
}
