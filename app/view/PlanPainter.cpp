/*
 * Paints a plan as boxes, rings and dotted lines, in pixels with y running up from the bottom
 * edge. fit derives a Mapping from the window size and the plan, and drawing, hovering and clicks
 * all use it, so a shape is hit where it is drawn. Later painting covers earlier: shapes by layer,
 * mesh footprints, movement marks, title, foot list, error marks, and last the hover ring and name
 * tag. Without a plan, the title and the faults are all that is painted.
 */
#include "app/view/PlanPainter.hpp"

#include "game/common/Pitch.hpp"
#include "platform/render/Canvas.hpp"

#include <algorithm>
#include <cstdio>
#include <glm/common.hpp>
#include <utility>

namespace {

using Kind = PlanShape::Kind;
using engine::BoxStyle;
using engine::Rect;

const glm::vec4 background{0.10f, 0.12f, 0.15f, 1.0f};
const glm::vec4 text_colour{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 fault_colour{1.0f, 0.45f, 0.40f, 1.0f};
const glm::vec4 link_colour{0.80f, 0.55f, 1.0f, 1.0f};
const glm::vec4 mark_colour{1.0f, 1.0f, 1.0f, 0.75f};
const glm::vec4 warning_colour{1.0f, 0.85f, 0.20f, 1.0f};

// The arena around the pitch (Pitch.hpp) is what the window is fitted to.
using pitch::arena_half_length;
using pitch::arena_half_width;
constexpr float title_height = 44.0f; // pixels at the top for the file's name and the hovered shape

// centre.y holds world z, and negative z is the player's half; only a helper's colour depends on
// it. The switch has no default, so a compiler can warn of a Kind without a colour; magenta is
// left for a value outside the enum.
glm::vec4 colour_of(const PlanShape& shape) {
    const bool player_side = shape.centre.y < 0.0f;
    switch (shape.kind) {
    case Kind::Floor:
        return {0.20f, 0.45f, 0.26f, 1.0f};
    case Kind::Wall:
        return {0.78f, 0.78f, 0.80f, 1.0f};
    case Kind::Block:
        return {0.88f, 0.56f, 0.24f, 1.0f};
    case Kind::PlayerGoal:
        return {0.25f, 0.55f, 1.0f, 0.75f};
    case Kind::EnemyGoal:
        return {0.95f, 0.30f, 0.28f, 0.75f};
    case Kind::Portal:
        return {0.62f, 0.30f, 0.95f, 1.0f};
    case Kind::Helper:
        return player_side ? glm::vec4{0.55f, 0.78f, 1.0f, 1.0f} : glm::vec4{1.0f, 0.62f, 0.70f, 1.0f};
    case Kind::Obstacle:
        return {0.96f, 0.82f, 0.22f, 1.0f};
    case Kind::Bomb:
        return {0.08f, 0.08f, 0.08f, 1.0f};
    case Kind::Player:
        return {0.20f, 0.50f, 1.0f, 1.0f};
    case Kind::Enemy:
        return {0.92f, 0.26f, 0.24f, 1.0f};
    case Kind::Ball:
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return {1.0f, 0.0f, 1.0f, 1.0f};
}

// World (x, z) to drawable pixels: the arena fitted below the title bar, z up the screen.
struct Mapping {
    // The pixel where world (0, 0) falls.
    glm::vec2 origin;
    // Pixels per world unit, the same on both axes, so discs stay round.
    float scale;
    glm::vec2 to_screen(glm::vec2 world) const { return origin + world * scale; }
    glm::vec2 to_world(glm::vec2 screen) const { return (screen - origin) / scale; }
    // A Rect is a lower-left corner and a full size: centre (2, 3) and half (1, 1), at scale 10
    // and origin (400, 278), give corner (410, 298) and size (20, 20).
    Rect rect(glm::vec2 centre, glm::vec2 half) const {
        return {to_screen(centre - half), half * 2.0f * scale};
    }
};

// The arena the window is fitted to: the usual one, or as much more as the plan's floor reaches.
glm::vec2 arena_half_of(const LevelPlan& plan) {
    glm::vec2 half{arena_half_width, arena_half_length};
    if (!plan.shapes.empty()) {
        const PlanShape& floor = plan.shapes.front();
        // The view stays centred on world (0, 0), so a floor off centre needs its offset too:
        // centre x -3 with half 10 reaches 13, plus the rim. This rests on the plan listing the
        // floor first.
        half = glm::max(half, glm::abs(floor.centre) + floor.half + pitch::arena_rim);
    }
    return half;
}

Mapping fit(glm::ivec2 size, const LevelPlan& plan) {
    const float margin = 12.0f;
    const glm::vec2 room{size.x - 2 * margin, size.y - 2 * margin - title_height};
    const glm::vec2 half = arena_half_of(plan);
    // The tighter axis sets the scale. An 800 by 600 window leaves room for 776 by 532 around
    // origin (400, 278), so the arena's top is at 544 at most, 12 pixels under the title bar. The
    // lower limit of 1 keeps the scale positive in a tiny window, where room can fall below zero;
    // to_world divides by it.
    const float scale = std::max(std::min(room.x / (2 * half.x), room.y / (2 * half.y)), 1.0f);
    return {{size.x / 2.0f, margin + room.y / 2.0f}, scale};
}

// Shapes drawn in layers: the pitch and what stands on it, then what moves over it.
int layer_of(Kind kind) {
    switch (kind) {
    case Kind::Floor:
        return 0;
    case Kind::PlayerGoal:
    case Kind::EnemyGoal:
        return 1;
    case Kind::Wall:
    case Kind::Block:
    case Kind::Obstacle:
        return 2;
    case Kind::Portal:
    case Kind::Bomb:
        return 3;
    // Characters, helpers and the ball. The loop in paint_plan ends at this number, so a higher
    // layer needs that bound raised too.
    default:
        return 4;
    }
}

void paint_shape(engine::UiPainter& painter, const Mapping& map, const PlanShape& shape) {
    BoxStyle style;
    style.color = colour_of(shape);
    const Rect rect = map.rect(shape.centre, shape.half);
    // A corner radius of half the shorter side turns a square box into a disc.
    if (shape.round || shape_drawn_as_disc(shape.kind))
        style.radius = std::min(rect.size.x, rect.size.y) / 2.0f;
    else
        style.radius = 2.0f;
    painter.box(rect, style);
    if (shape.kind == Kind::Bomb) {
        BoxStyle ring = style;
        ring.color = {0.95f, 0.25f, 0.2f, 1.0f};
        ring.ring = 3.0f;
        painter.box(rect, ring);
    }
}

void paint_marks(engine::Canvas& canvas, const Mapping& map, const LevelPlan& plan) {
    BoxStyle ring;
    ring.color = mark_colour;
    ring.ring = 2.0f;
    for (const PlanShape& shape : plan.shapes) {
        if (shape.has_path)
            canvas.dotted_line(map.to_screen(shape.centre), map.to_screen(shape.path_end), 4.0f, 5.0f,
                               mark_colour);
        if (shape.orbit > 0.0f) {
            // The radius equals half the box's side, so the ring is a full circle: orbit 2 at
            // scale 20 gives radius 40 in a box of 80 pixels.
            ring.radius = shape.orbit * map.scale;
            canvas.painter().box(map.rect(shape.orbit_centre, glm::vec2(shape.orbit)), ring);
        }
        if (shape.square > 0.0f) {
            ring.radius = 2.0f;
            canvas.painter().box(map.rect(shape.centre, glm::vec2(shape.square)), ring);
        }
        // link is a position in plan.shapes, so reordering or dropping shapes once links are set
        // would join the wrong ones.
        if (shape.link >= 0)
            canvas.dotted_line(map.to_screen(shape.centre),
                               map.to_screen(plan.shapes[static_cast<std::size_t>(shape.link)].centre), 6.0f,
                               4.0f, link_colour);
    }
}

// The topmost shape under the mouse (the floor only where nothing else is).
const PlanShape* hovered(const Mapping& map, const LevelPlan& plan, glm::vec2 mouse) {
    const PlanShape* found = nullptr;
    int found_layer = -1;
    // Starting from layer -1 lets the floor be found at all. The >= lets the later of two shapes
    // in one layer win, as paint_plan paints that one on top.
    for (const PlanShape& shape : plan.shapes)
        if (map.rect(shape.centre, shape.half).contains(mouse) && layer_of(shape.kind) >= found_layer) {
            found = &shape;
            found_layer = layer_of(shape.kind);
        }
    return found;
}

void paint_title(engine::UiPainter& painter, glm::ivec2 size, const std::string& text) {
    engine::TextStyle style;
    style.size = 22.0f;
    style.color = text_colour;
    painter.text(text, {{12.0f, size.y - title_height}, {size.x - 24.0f, title_height}}, style,
                 engine::TextAlign::Left, 0.5f);
}

// `text` cut at spaces into lines no wider than `width` (a word wider than that stands alone).
std::vector<std::string> wrap(const engine::Font& font, const std::string& text, float size, float width) {
    // One empty line to begin with, so lines.back() is valid; an empty text comes back as that one
    // blank line.
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < text.size()) {
        // With no space left, find gives npos, which is cut down to the text's length; at then
        // becomes size + 1 and the loop ends.
        const std::size_t space = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, space - at);
        const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
        // The empty test puts an overwide first word on the blank line instead of leaving that
        // line blank. If "a wall" fits but "a wall open" does not, "open" starts a new line.
        if (!lines.back().empty() && font.measure(longer, size).x > width)
            lines.push_back(word);
        else
            lines.back() = longer;
        at = space + 1;
    }
    return lines;
}

void paint_faults(engine::UiPainter& painter, glm::ivec2 size, const std::vector<std::string>& faults) {
    engine::TextStyle style;
    style.size = 16.0f;
    style.color = fault_colour;
    const float line = style.size * 1.3f;
    const float width = size.x - 24.0f;
    float top = size.y - title_height - 8.0f;
    for (const std::string& fault : faults) {
        for (const std::string& part : wrap(painter.font(), fault, style.size, width)) {
            // A line that would cross the bottom edge ends the whole list, so the faults after it
            // are not shown.
            if (top - line < 0.0f)
                return;
            painter.text(part, {{12.0f, top - line}, {width, line}}, style, engine::TextAlign::Left, 0.5f);
            top -= line;
        }
        top -= line * 0.4f;
    }
}

// The faults, then the warnings, at the foot of the window over the plan, the latest line lowest.
void paint_foot_list(engine::UiPainter& painter, glm::ivec2 size, const std::vector<std::string>& faults,
                     const std::vector<std::string>& warnings) {
    engine::TextStyle style;
    style.size = 13.0f;
    const float line = style.size * 1.3f;
    const float width = size.x - 24.0f;
    // Wrapped and collected first, because the backing box needs the number of lines and must be
    // painted before the text on it.
    std::vector<std::pair<std::string, glm::vec4>> lines;
    for (const auto& [list, colour] :
         {std::pair{&faults, fault_colour}, std::pair{&warnings, warning_colour}})
        for (const std::string& entry : *list)
            for (const std::string& part : wrap(painter.font(), entry, style.size, width))
                lines.emplace_back(part, colour);
    if (lines.empty())
        return;
    // A line is 16.9 pixels, so three lines make 58.7, with 4 pixels spare above and below the
    // text.
    const float height = line * static_cast<float>(lines.size()) + 8.0f;
    BoxStyle back;
    back.color = {0.0f, 0.0f, 0.0f, 0.7f};
    painter.box({{0.0f, 0.0f}, {static_cast<float>(size.x), height}}, back);
    float top = height - 4.0f;
    for (const auto& [part, colour] : lines) {
        style.color = colour;
        painter.text(part, {{12.0f, top - line}, {width, line}}, style, engine::TextAlign::Left, 0.5f);
        top -= line;
    }
}

// Each object a fault or warning names outlined, each point it names ringed and crossed, in its colour.
void paint_error_marks(engine::Canvas& canvas, const Mapping& map, const LevelPlan& plan,
                       const std::vector<PlanMark>& marks) {
    BoxStyle ring;
    ring.ring = 3.0f;
    ring.radius = 3.0f;
    for (const PlanMark& mark : marks) {
        const glm::vec4 colour = mark.fault ? fault_colour : warning_colour;
        ring.color = colour;
        for (const PlanOutline& outline : outlines_of(plan, mark)) {
            // Grown by 0.25 world units on each side, so the outline stands off the shape's own
            // edge.
            const Rect rect = map.rect(outline.centre, outline.half + glm::vec2(0.25f));
            ring.radius = outline.round ? std::min(rect.size.x, rect.size.y) / 2.0f : 3.0f;
            canvas.painter().box(rect, ring);
        }
        if (mark.has_point) {
            // These sizes are in pixels, unlike the outline's, so a point is marked equally large
            // at any scale: a ring of radius 9 and a cross whose arms reach 14, 5 beyond it.
            BoxStyle dot = ring;
            dot.radius = 9.0f;
            const glm::vec2 at = map.to_screen(mark.point);
            canvas.painter().box({at - glm::vec2(9.0f), glm::vec2(18.0f)}, dot);
            canvas.dotted_line(at - glm::vec2(14.0f, 0.0f), at + glm::vec2(14.0f, 0.0f), 2.0f, 1.0f, colour);
            canvas.dotted_line(at - glm::vec2(0.0f, 14.0f), at + glm::vec2(0.0f, 14.0f), 2.0f, 1.0f, colour);
        }
    }
}

// Each mesh's footprint, a thin ring in its material's colour over a light wash of it, so the collider
// drawn under it shows through.
void paint_meshes(engine::UiPainter& painter, const Mapping& map, const LevelPlan& plan) {
    for (const PlanMesh& mesh : plan.meshes) {
        const Rect rect = map.rect(mesh.centre, mesh.half);
        BoxStyle wash;
        wash.color = {glm::vec3(mesh.colour), 0.25f};
        wash.radius = mesh.round ? std::min(rect.size.x, rect.size.y) / 2.0f : 2.0f;
        painter.box(rect, wash);
        BoxStyle ring = wash;
        // Mixed 35% towards white, so a dark material's edge still shows: black becomes grey 0.35.
        ring.color = {glm::mix(glm::vec3(mesh.colour), glm::vec3(1.0f), 0.35f), 1.0f};
        ring.ring = 1.5f;
        painter.box(rect, ring);
    }
}

// "level.json: 2 faults, 1 warning".
std::string counted_title(const PlanView& view) {
    const auto counted = [](std::size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    std::string counts;
    if (!view.faults.empty())
        counts = counted(view.faults.size(), "fault");
    if (!view.warnings.empty())
        counts += (counts.empty() ? "" : ", ") + counted(view.warnings.size(), "warning");
    std::string title = counts.empty() ? view.title : view.title + ": " + counts;
    if (view.meshes)
        title += "  [meshes]";
    return title;
}

// A point of the pitch as a designer types it: "(x, z)" to one decimal.
std::string pitch_point(glm::vec2 world) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(world.x),
                  static_cast<double>(world.y));
    return text;
}

// The name of the shape under the mouse, in a tag beside the pointer, kept inside the window.
void paint_name_tag(engine::UiPainter& painter, glm::ivec2 size, glm::vec2 mouse, const std::string& name) {
    engine::TextStyle style;
    style.size = 16.0f;
    style.color = text_colour;
    const glm::vec2 text = painter.font().measure(name, style.size);
    const glm::vec2 box{text.x + 16.0f, style.size * 1.6f};
    glm::vec2 at = mouse + glm::vec2(14.0f, 10.0f);
    // std::clamp needs its limits in order, and the inner max keeps the upper one from going below
    // 0 when the tag is larger than the window. Such a tag starts at the left or bottom edge.
    at.x = std::clamp(at.x, 0.0f, std::max(0.0f, size.x - box.x));
    at.y = std::clamp(at.y, 0.0f, std::max(0.0f, size.y - box.y));
    BoxStyle back;
    back.color = {0.0f, 0.0f, 0.0f, 0.75f};
    back.radius = 6.0f;
    painter.box({at, box}, back);
    painter.text(name, {at, box}, style, engine::TextAlign::Center, 0.5f);
}

} // namespace

// Belongs between the caller's pump() and finish(): the mouse is read from the state of the latest
// pump, and neither call is made here.
void paint_plan(engine::Canvas& canvas, const PlanView& view) {
    const glm::ivec2 size = canvas.size();
    canvas.begin(background);
    engine::UiPainter& painter = canvas.painter();
    if (!view.plan) {
        paint_title(painter, size, counted_title(view));
        paint_faults(painter, size, view.faults);
        return;
    }
    const Mapping map = fit(size, *view.plan);
    // One pass per layer gives the drawing order while the list itself keeps the order that links
    // index.
    for (int layer = 0; layer <= 4; ++layer)
        for (const PlanShape& shape : view.plan->shapes)
            if (layer_of(shape.kind) == layer)
                paint_shape(painter, map, shape);
    // The centre line, over the floor.
    painter.box(map.rect({0.0f, 0.0f}, {view.plan->shapes.front().half.x, 0.03f}),
                {{1.0f, 1.0f, 1.0f, 0.35f}});
    if (view.meshes)
        paint_meshes(painter, map, *view.plan);
    paint_marks(canvas, map, *view.plan);
    paint_title(painter, size, counted_title(view));
    paint_foot_list(painter, size, view.faults, view.warnings);
    paint_error_marks(canvas, map, *view.plan, view.marks); // over the list, which may cover some

    const engine::Canvas::Input& input = canvas.pump_state();
    if (input.mouse_inside) {
        const PlanShape* shape = hovered(map, *view.plan, input.mouse);
        if (shape) {
            BoxStyle ring;
            ring.color = {1.0f, 1.0f, 1.0f, 1.0f};
            ring.ring = 2.0f;
            painter.box(map.rect(shape->centre, shape->half + glm::vec2(0.15f)), ring);
        }
        const std::string at = pitch_point(map.to_world(input.mouse));
        paint_name_tag(painter, size, input.mouse, shape ? shape->name + " " + at : at);
    }
}

// Works out the mapping afresh, so it agrees with the picture only when size and plan are the ones
// last painted.
const PlanShape* shape_at(glm::ivec2 size, const LevelPlan& plan, glm::vec2 mouse) {
    return hovered(fit(size, plan), plan, mouse);
}
