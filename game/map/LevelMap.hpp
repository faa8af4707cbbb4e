#pragma once
// The level map of the title: every level won so far, from level 1 at the bottom up to the next one at
// the top, each with its best stars and fastest win, the next one highlighted, and the level that last
// set a new best marked. A drag scrolls it; a tap on a won level replays it for stars (a FreeRound), a
// tap on the next one plays on as PLAY does. PRACTICE plays the tutorial's steps 2 to 4. Nothing here
// moves the progress.
//
// The scene gives the panel (hidden until OpenMap) and the band the levels scroll in; the map builds
// only the rows that band can show and fills them as it scrolls, so a store far into the game costs no
// more than a new one. Back on this scene after a round, the map opens by itself.
//   "onClick": [{ "target": "UI/LevelMap", "call": "OpenMap" }]

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/CanvasScaler.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class Image;
class MethodRegistry;
class RectTransform;
class Text;
} // namespace engine

class LevelMap : public engine::Component {
public:
    static constexpr std::string_view type_name = "LevelMap";
    static constexpr float row_height = 150.0f; // reference units from one level to the next
    static constexpr float node_size = 104.0f;
    // A press that travels less than this far (reference units) is a tap.
    static constexpr float tap_travel = 16.0f;

    engine::GameObject* panel = nullptr;
    engine::GameObject* content = nullptr;
    engine::Text* hint = nullptr;
    std::string emptyHint;
    std::string gameScene = "game";

    void OpenMap();
    void CloseMap();
    void Practice();
    // Replays a won level; the next level plays on. Levels beyond it do nothing.
    void Choose(int level);

    // The level to play next: every level below it has been won.
    int next_level() const { return m_next; }
    // How far the map is scrolled up from level 1 at the bottom, in reference units, and the most it
    // scrolls.
    float scroll() const { return m_scroll; }
    float max_scroll() const;
    void set_scroll(float scroll);
    // The level whose node lies under `pixels` (screen pixels from the bottom-left), or 0.
    int level_at(glm::vec2 pixels) const;
    // The node of `level` on the screen, in pixels; empty while it is scrolled out of view.
    std::optional<engine::Rect> node_rect(int level) const;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    struct Row {
        engine::GameObject* root = nullptr;
        engine::RectTransform* rect = nullptr;
        engine::Image* ring = nullptr;
        engine::Image* node = nullptr;
        engine::Text* number = nullptr;
        std::array<engine::Image*, 3> stars{};
        engine::RectTransform* info_rect = nullptr;
        engine::Text* best = nullptr;
        engine::Text* mark = nullptr;
        int level = 0;
    };

    engine::CanvasScaler scaler() const;
    // The band on the screen, in pixels.
    std::optional<engine::Rect> band() const;
    float band_height() const;
    void layout();
    Row& make_row();
    void fill(Row& row, int level);
    void follow_pointer();

    std::vector<Row> m_rows;
    int m_next = 1;
    int m_new_best = 0;
    float m_scroll = 0.0f;
    bool m_dragging = false;
    glm::vec2 m_last{0.0f};
    float m_travel = 0.0f;
    glm::ivec2 m_laid_out_for{0}; // the screen size of the last layout
    std::string m_hint;           // the hint's words as the scene gives them
};

void register_level_map(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
