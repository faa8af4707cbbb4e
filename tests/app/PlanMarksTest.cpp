// What the level viewer outlines for a fault or warning: the object its pointer names, found among the
// plan's shapes and meshes as the file and its rigs name them.

#include "app/view/PlanMarks.hpp"

#include "platform/data/DataError.hpp"

#include <gtest/gtest.h>

namespace {

using Kind = PlanShape::Kind;
using Severity = engine::DataError::Severity;

// A small plan: a block, a player (its body a mesh of its own), a wall from the arena's rig, and a flag
// that is only drawn.
LevelPlan small_plan() {
    LevelPlan plan;
    plan.shapes.push_back({Kind::Floor, "Arena/Pitch", {0.0f, 0.0f}, {8.0f, 16.0f}});
    plan.shapes.push_back({Kind::Block, "Block02", {4.0f, 4.0f}, {1.0f, 0.3f}});
    plan.shapes.push_back({Kind::Player, "Player", {0.0f, -10.0f}, {0.5f, 0.5f}});
    plan.shapes.push_back({Kind::Wall, "WallLeft", {-8.25f, 0.0f}, {0.25f, 16.7f}});
    plan.meshes.push_back({"Player/Model", {0.0f, -10.0f}, {0.35f, 0.25f}});
    plan.meshes.push_back({"Decor/Flag", {6.0f, 12.0f}, {0.2f, 0.2f}, true});
    return plan;
}

struct Case {
    const char* what;
    std::string object; // the error's path of names
    std::string inside; // its place inside a rig
    Severity severity;
    std::string outlined; // "" for nothing
    bool round;
};

} // namespace

TEST(PlanMarks, AFaultOrWarningOutlinesTheObjectItNames) {
    const LevelPlan plan = small_plan();
    const Case cases[] = {
        {"a block's dangling reference", "Block02", "", Severity::fault, "Block02", false},
        {"a warning on the same block", "Block02", "", Severity::warning, "Block02", false},
        {"a part of a character: its character", "Player/Hand/Glove", "", Severity::fault, "Player", true},
        {"a part drawn on its own: its mesh", "Player/Model", "", Severity::fault, "Player/Model", false},
        {"an object only drawn: its mesh", "Decor/Flag", "", Severity::fault, "Decor/Flag", true},
        {"a wall inside the arena's rig", "Arena", "rigs/arena.json: /objects/2 (WallLeft)",
         Severity::warning, "WallLeft", false},
        {"a rig's place that names no object", "Arena", "rigs/arena.json: /objects/2", Severity::fault, "",
         false},
        {"the whole file (no goal of a side)", "", "", Severity::fault, "", false},
        {"an object the plan leaves out", "Lights/Sun", "", Severity::fault, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DataError error("levels/mine.json", "/objects/1", "broken", c.object, c.severity);
        error.inside = c.inside;
        const PlanMark mark = mark_of(error);
        EXPECT_EQ(mark.fault, c.severity == Severity::fault);
        EXPECT_FALSE(mark.has_point);
        const std::vector<PlanOutline> outlines = outlines_of(plan, mark);
        if (c.outlined.empty()) {
            EXPECT_TRUE(outlines.empty()) << outlines.front().names;
            continue;
        }
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(outlines.front().names, c.outlined);
        EXPECT_EQ(outlines.front().round, c.round);
    }
}

TEST(PlanMarks, TheOpenPointOfAWarningIsMarkedOnThePitch) {
    const engine::DataError error(
        "levels/mine.json", "/",
        "the pitch's left side (x = -8) is open at (-8, 1.5, -15.5): the ball leaves", "", Severity::warning);
    const PlanMark mark = mark_of(error);
    ASSERT_TRUE(mark.has_point);
    EXPECT_EQ(mark.point, glm::vec2(-8.0f, -15.5f));
    EXPECT_TRUE(outlines_of(small_plan(), mark).empty());
}

TEST(PlanMarks, TwoObjectsOfOneNameAreBothOutlined) {
    LevelPlan plan = small_plan();
    plan.shapes.push_back({Kind::Block, "Block02", {-4.0f, 4.0f}, {1.0f, 0.3f}});
    const auto outlines =
        outlines_of(plan, mark_of({"levels/mine.json", "/objects/5", "two objects", "Block02"}));
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[1].centre, glm::vec2(-4.0f, 4.0f));
}
