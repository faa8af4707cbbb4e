/*
 * Runs a scrolling map of levels on a small pool of reused rows. Opening it reads the stored level
 * number, then scrolls to the top; each scroll change is clamped and lays the rows out again,
 * filling them for the levels near the band. While the panel is active, the update follows the
 * pointer and turns it into either a scroll or a choice of level. A choice sets up or ends the
 * free round first and then requests the game scene. Positions and scroll are in reference units,
 * while the pointer and hit tests use screen pixels, with the canvas scaler converting between
 * them.
 */
#include "game/map/LevelMap.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/common/UiRect.hpp"
#include "game/levels/FreeRound.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/LevelStars.hpp"
#include "game/map/RoundCaption.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenLayout.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>

using game::centred_rect;
using game::show;

namespace {

const engine::Color won_color{0.22f, 0.46f, 0.86f, 1.0f};
const engine::Color next_color{1.0f, 0.55f, 0.1f, 1.0f};
const engine::Color ring_color{1.0f, 1.0f, 1.0f, 0.35f};
const engine::Color lit_color{1.0f, 0.82f, 0.2f, 1.0f};
const engine::Color unlit_color{0.3f, 0.3f, 0.34f, 0.9f};
// 136 units across, so the ring reaches 16 units past the node on each side.
constexpr float ring_size = LevelMap::node_size + 32.0f;
constexpr float star_size = 24.0f;
constexpr float star_gap = 30.0f;
constexpr glm::vec2 info_size{190.0f, 84.0f};
constexpr float info_gap = 24.0f;  // between the node and its line of best
constexpr float edge_room = 40.0f; // below level 1 and above the next level, for the stars and the ring

// The path winds left and right as it climbs, one step per level.
constexpr std::array<float, 8> winding{0.0f, 95.0f, 130.0f, 95.0f, 0.0f, -95.0f, -130.0f, -95.0f};

// The path repeats every eight levels: level 3 stands at 130, level 7 at -130, and level 9 is back
// at 0. Levels must start from 1, since a negative remainder would index outside the array.
float node_x(int level) {
    return winding[static_cast<std::size_t>((level - 1) % static_cast<int>(winding.size()))];
}

// The centre of the level's row, measured up from the foot of the unscrolled map: level 1 is at 40
// + 75 = 115, level 2 at 265.
float node_y(int level) {
    return edge_room + (static_cast<float>(level) - 0.5f) * LevelMap::row_height;
}

engine::GameObject& child(engine::World& world, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = world.create_object(name, &parent);
    object.set_layer(parent.layer());
    return object;
}

engine::Image& disc(engine::World& world, engine::GameObject& parent, const std::string& name, glm::vec2 at,
                    float size) {
    engine::GameObject& object = child(world, parent, name);
    centred_rect(object, at, {size, size});
    auto& image = object.add_component<engine::Image>();
    image.sprite = "circle";
    return image;
}

engine::Text& label(engine::World& world, engine::GameObject& parent, const std::string& name, glm::vec2 at,
                    glm::vec2 size, float font_size) {
    engine::GameObject& object = child(world, parent, name);
    centred_rect(object, at, size);
    auto& text = object.add_component<engine::Text>();
    text.font_size = font_size;
    return text;
}

} // namespace

void LevelMap::reflect(engine::Reflector& r) {
    r.field("panel", panel, "the level map, hidden until OpenMap");
    r.field("content", content, "the band the levels scroll in, between the map's header and its buttons");
    r.field("hint", hint, "the line under the map's title: how to choose a level");
    r.field("emptyHint", emptyHint, "the hint's words while no level has been won yet");
    r.field("gameScene", gameScene, "the scene a chosen level or the practice plays in");
}

void LevelMap::start() {
    // Keep the scene's words before OpenMap can run below, because it may overwrite the hint with
    // the empty one.
    if (hint)
        m_hint = hint->text;
    // Back from a round the map started: the player lands where they left.
    if (FreeRound* round = world().find_system<FreeRound>(); round && round->end())
        OpenMap();
}

void LevelMap::OpenMap() {
    const int stored = world().system<engine::Prefs>().get_int(LevelManager::level_number_key, 1);
    // With nothing stored the number is 1; a stored value outside the range is brought back to its
    // nearest end.
    m_next = std::clamp(stored, 1, LevelManager::max_level_number);
    const FreeRound* round = world().find_system<FreeRound>();
    // 0 matches no level, so no row gets the mark.
    m_new_best = round ? round->new_best() : 0;
    m_dragging = false;
    if (hint && !emptyHint.empty())
        hint->text = m_next > 1 ? m_hint : emptyHint;
    show(panel, true);
    // Comes after m_next and m_new_best are set, since the scroll limit and the rows filled here
    // depend on them.
    set_scroll(max_scroll()); // the next level in view
}

void LevelMap::CloseMap() {
    // The pointer is not followed while the panel is hidden, so a release would be missed and an
    // old drag could carry on at the next opening.
    m_dragging = false;
    show(panel, false);
}

void LevelMap::Practice() {
    world().system<FreeRound>().start_practice(world().scene_name());
    world().request_scene_load(gameScene);
}

void LevelMap::Choose(int level) {
    // Also turns away the 0 that level_at gives for a tap on no node.
    if (level < 1 || level > m_next)
        return;
    FreeRound& round = world().system<FreeRound>();
    // With m_next at 7, level 3 starts a replay, while level 7 ends any free round so that the
    // scene loads for normal play.
    if (level < m_next)
        round.start_replay(level, world().scene_name());
    else
        round.end();
    world().request_scene_load(gameScene);
}

float LevelMap::max_scroll() const {
    // All rows plus the room at both ends, less what the band shows. Ten levels in a band 900 high
    // give 1500 + 80 - 900 = 680; three levels fit whole, and the limit stays at 0.
    return std::max(0.0f, static_cast<float>(m_next) * row_height + 2.0f * edge_room - band_height());
}

void LevelMap::set_scroll(float scroll) {
    // The one place that changes m_scroll, so it stays within the limit and the rows always match
    // it.
    m_scroll = std::clamp(scroll, 0.0f, max_scroll());
    layout();
}

engine::CanvasScaler LevelMap::scaler() const {
    const auto* screen = world().find_system<engine::ScreenLayout>();
    return screen ? screen->scaler : engine::CanvasScaler{};
}

std::optional<engine::Rect> LevelMap::band() const {
    const auto* rect = content ? content->get_component<engine::RectTransform>() : nullptr;
    if (!rect)
        return std::nullopt;
    return rect->screen_rect(glm::vec2(world().screen_size()), scaler());
}

float LevelMap::band_height() const {
    const std::optional<engine::Rect> pixels = band();
    // Pixels divided by the canvas scale give reference units: 1800 pixels at a scale of 2 are
    // 900. Without a band the height is 0.
    return pixels ? pixels->size.y / scaler().scale(glm::vec2(world().screen_size())) : 0.0f;
}

// Places the rows the band can show, from the lowest level in view up; the rest are hidden.
void LevelMap::layout() {
    // Recorded even when there is no content; otherwise update would see a changed screen size in
    // every frame.
    m_laid_out_for = world().screen_size();
    if (!content)
        return;
    // Measured from the foot of level 1's row, so level n covers (n - 1) * 150 to n * 150. The
    // range takes in a spare row at each end, because stars hang slightly below their own row.
    // With scroll 680, a band of 900 and ten levels, from is 640 and levels 4 to 10 are laid out.
    const float from = m_scroll - edge_room;
    const int lowest = std::max(1, static_cast<int>(std::floor(from / row_height)));
    const int highest =
        std::min(m_next, static_cast<int>(std::ceil((from + band_height()) / row_height)) + 1);
    std::size_t used = 0;
    for (int level = lowest; level <= highest; ++level, ++used) {
        // Rows belong to a position in the pool, not to a level. The reference lasts only until
        // make_row next grows the vector, so it is used at once.
        Row& row = used < m_rows.size() ? m_rows[used] : make_row();
        fill(row, level);
    }
    for (; used < m_rows.size(); ++used) {
        // Level 0 marks the row as unused, so level_at passes over it.
        m_rows[used].level = 0;
        show(m_rows[used].root, false);
    }
}

LevelMap::Row& LevelMap::make_row() {
    engine::World& w = world();
    Row row;
    row.root = &child(w, *content, "Level");
    row.rect = &row.root->add_component<engine::RectTransform>();
    // Anchored to the bottom centre of the band: x counts from the middle and y upwards.
    row.rect->anchor_min = row.rect->anchor_max = {0.5f, 0.0f};
    row.rect->size = {node_size, node_size};
    row.ring = &disc(w, *row.root, "Ring", {0.0f, 0.0f}, ring_size);
    row.ring->color = ring_color;
    row.node = &disc(w, *row.root, "Node", {0.0f, 0.0f}, node_size);
    row.number = &label(w, *row.root, "Number", {0.0f, 0.0f}, {node_size, node_size}, 44.0f);
    // -(52 + 12 + 2) = -66, which leaves 2 units between the node and the tops of the stars. The
    // three stand at x = -30, 0 and 30.
    const float stars_y = -(node_size / 2.0f + star_size / 2.0f + 2.0f);
    for (std::size_t i = 0; i < row.stars.size(); ++i)
        row.stars[i] = &disc(w, *row.root, "Star" + std::to_string(i + 1),
                             {(static_cast<float>(i) - 1.0f) * star_gap, stars_y}, star_size);
    engine::GameObject& info = child(w, *row.root, "Best");
    // Only a starting place; fill moves it to the side that suits the level.
    row.info_rect = &centred_rect(info, {0.0f, 0.0f}, info_size);
    row.best = &label(w, info, "Time", {0.0f, 14.0f}, {info_size.x, 40.0f}, 26.0f);
    row.mark = &label(w, info, "NewBest", {0.0f, -24.0f}, {info_size.x, 34.0f}, 24.0f);
    row.mark->text = "NEW BEST!";
    row.mark->color = lit_color;
    m_rows.push_back(row);
    return m_rows.back();
}

// A reused row still holds its former level's look, so whatever differs between levels has to be
// set here on every call.
void LevelMap::fill(Row& row, int level) {
    row.level = level;
    show(row.root, true);
    const float x = node_x(level);
    // Taking the scroll away moves the row down as the map scrolls up: level 10 at 1465 with
    // scroll 680 stands at 785.
    row.rect->anchored_position = {x, node_y(level) - m_scroll};
    const bool next = level == m_next;
    row.number->text = std::to_string(level);
    row.node->color = next ? next_color : won_color;
    row.ring->set_enabled(next);

    // The line of best stands on the wider side of the node.
    const bool left = x > 0.0f;
    // (104 + 190) / 2 + 24 = 171 from the node's centre. Level 3, at x = 130, has it on the left;
    // levels on the middle line, such as 1 and 5, have it on the right.
    row.info_rect->anchored_position = {
        (left ? -1.0f : 1.0f) * (node_size + info_size.x) / 2.0f + info_gap * (left ? -1.0f : 1.0f), 0.0f};
    const auto align = left ? engine::TextAlignment::MiddleRight : engine::TextAlignment::MiddleLeft;
    row.best->alignment = row.mark->alignment = align;

    const level_stars::Best best =
        next ? level_stars::Best{} : level_stars::read_best(world().system<engine::Prefs>(), level);
    for (std::size_t i = 0; i < row.stars.size(); ++i) {
        row.stars[i]->set_enabled(!next);
        row.stars[i]->color = static_cast<int>(i) < best.stars ? lit_color : unlit_color;
    }
    // A won level with no time on record shows an empty line.
    row.best->text = next ? "NEXT" : best.tenths > 0 ? "BEST " + level_stars::format_tenths(best.tenths) : "";
    row.best->color = next ? next_color : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    row.mark->set_enabled(!next && level == m_new_best);
}

std::optional<engine::Rect> LevelMap::node_rect(int level) const {
    for (const Row& row : m_rows)
        if (row.level == level && row.rect)
            return row.rect->screen_rect(glm::vec2(world().screen_size()), scaler());
    return std::nullopt;
}

// Tests the band first, because spare rows can lie beyond its edges. After that a node's whole
// rectangle counts, not just the disc drawn in it.
int LevelMap::level_at(glm::vec2 pixels) const {
    const std::optional<engine::Rect> inside = band();
    if (!inside || !inside->contains(pixels))
        return 0; // under the header or the footer
    for (const Row& row : m_rows)
        if (row.level > 0 && row.rect &&
            row.rect->screen_rect(glm::vec2(world().screen_size()), scaler()).contains(pixels))
            return row.level;
    return 0;
}

void LevelMap::update() {
    if (!panel || !panel->active_in_hierarchy())
        return;
    // A new screen size can change the band's height and with it the scroll limit, so the old
    // scroll is clamped again and the rows are placed anew.
    if (world().screen_size() != m_laid_out_for)
        set_scroll(m_scroll);
    follow_pointer();
}

// A drag in the band moves the map with the finger; a press that hardly moved is a tap on a level.
void LevelMap::follow_pointer() {
    const auto& pointer = world().system<engine::Pointer>();
    const glm::vec2 at = pointer.position();
    if (pointer.pressed()) {
        const std::optional<engine::Rect> inside = band();
        // Only where the press began matters; a drag that started in the band goes on when the
        // finger leaves it.
        m_dragging = inside && inside->contains(at);
        m_last = at;
        m_travel = 0.0f;
    }
    if (!m_dragging)
        return;
    const float scale = scaler().scale(glm::vec2(world().screen_size()));
    const glm::vec2 moved = (at - m_last) / scale;
    // Adds up the path, not the distance from the start: 10 units out and 10 back make 20, which
    // is no longer a tap.
    m_travel += glm::length(moved);
    m_last = at;
    // The finger moving up by 30 lowers the scroll by 30, which raises the nodes by the same
    // amount, so they stay under it.
    if (moved.y != 0.0f)
        set_scroll(m_scroll - moved.y);
    // Checked after the move, so the last frame's travel counts, and a press and release within
    // one frame still make a tap.
    if (pointer.released()) {
        m_dragging = false;
        if (m_travel < tap_travel)
            Choose(level_at(at));
    }
}

void register_level_map(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<LevelMap>();
    components.add<RoundCaption>();
    // Wraps a method without parameters for the registry. The member pointer is captured by value
    // because the wrapper outlives this call.
    const auto bind = [&methods](const char* name, void (LevelMap::*call)()) {
        methods.add<LevelMap>(name, {},
                              [call](LevelMap& map, std::span<const engine::BindingArg>) { (map.*call)(); });
    };
    bind("OpenMap", &LevelMap::OpenMap);
    bind("CloseMap", &LevelMap::CloseMap);
    bind("Practice", &LevelMap::Practice);
}
