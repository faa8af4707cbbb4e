// The game scene's HUD laid out at the screen sizes a player meets (the reference phone, a tall phone, a
// tablet, a desktop, a landscape phone) in every phase of a match: no two visible panels overlap, every
// label's text fits its rectangle, its panel and the screen, and in play both goals and the ball are in
// view, below the top bar and under no panel. Texts are measured with the font the window draws with.
// The world is seen as a window shows it: through the view fitted to the screen's shape.

#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/looks/GameLooks.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/render/BannerMotion.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/HumanoidRig.hpp"
#include "platform/render/Presenter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenLayout.hpp"
#include "platform/ui/Text.hpp"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using engine::GameObject;
using engine::Rect;

constexpr glm::ivec2 sizes[] = {{540, 960}, {1080, 2400}, {768, 1024}, {1920, 1080}, {2400, 1080}};
constexpr float slack = 1.0f; // pixels

const engine::Font& font() {
    static const std::unique_ptr<engine::Font> loaded = [] {
        std::string error;
        auto f = engine::Font::load(engine::PresenterOptions{}.font_path, error);
        EXPECT_TRUE(f) << error;
        return f;
    }();
    return *loaded;
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.min.x << ", " << r.min.y << ") " << r.size.x << "x" << r.size.y;
    return out.str();
}

// What is drawn of the UI on one screen.
struct Block {
    std::string path;
    Rect rect;
    bool banner = false; // may cover the pitch for a moment
};

class Hud {
public:
    Hud(engine::World& world, glm::ivec2 size) : m_screen(size) {
        world.set_screen_size(size);
        m_scaler = world.system<engine::ScreenLayout>().scaler;
        m_canvas = m_scaler.canvas(glm::vec2(size));
        for (const GameObject* root : world.roots())
            visit(*root, nullptr);
    }

    const std::vector<Block>& blocks() const { return m_blocks; }
    std::vector<std::string> faults;
    Rect screen() const { return Rect{{0, 0}, glm::vec2(m_screen)}; }
    const Block* find(std::string_view path) const {
        for (const Block& b : m_blocks)
            if (b.path == path)
                return &b;
        return nullptr;
    }

private:
    Rect rect_of(const GameObject& o) const {
        return o.get_component<engine::RectTransform>()->screen_rect(glm::vec2(m_screen), m_scaler);
    }
    // A panel over the whole canvas is a backdrop, not a block.
    bool backdrop(const Rect& r) const {
        return r.size.x >= m_canvas.size.x * 0.95f && r.size.y >= m_canvas.size.y * 0.95f;
    }
    static bool drawn_panel(const GameObject& o) {
        const engine::Panel* panel = o.get_component<engine::Panel>();
        return panel && panel->enabled() && panel->color.a > 0.0f;
    }
    static bool drawn_image(const GameObject& o) {
        const engine::Image* image = o.get_component<engine::Image>();
        return image && image->enabled() && image->color.a > 0.0f && image->fill_amount() > 0.0f;
    }

    // `holder`: the block this element is drawn inside, if any.
    void visit(const GameObject& o, const Block* holder) {
        if (!o.active_in_hierarchy() || !o.get_component<engine::RectTransform>()) {
            for (const GameObject* child : o.children())
                visit(*child, holder);
            return;
        }
        const Rect rect = rect_of(o);
        const bool is_block = (drawn_panel(o) || drawn_image(o)) && !backdrop(rect);
        if (is_block && !holder) {
            m_blocks.push_back({o.path(), rect, o.get_component<engine::Animator>() != nullptr});
            holder = &m_blocks.back();
        }
        if (const engine::Text* text = o.get_component<engine::Text>(); text && text->enabled())
            check_text(o, *text, rect, holder);
        // Blocks are kept by value; a child's holder must stay valid while the vector grows.
        const Block copy = holder ? *holder : Block{};
        for (const GameObject* child : o.children())
            visit(*child, holder ? &copy : nullptr);
    }

    void check_text(const GameObject& o, const engine::Text& text, const Rect& rect, const Block* holder) {
        const float scale = m_scaler.scale(glm::vec2(m_screen));
        float width = 0.0f;
        float height = 0.0f;
        std::string line;
        std::istringstream lines(text.text);
        bool any = false;
        while (std::getline(lines, line)) {
            any = any || !line.empty();
            width = std::max(width, font().measure(line, text.font_size * scale).x);
            height += font().line_height(text.font_size * scale);
        }
        if (!any)
            return;
        if (width > rect.size.x + slack || height > rect.size.y + slack * 4.0f)
            faults.push_back(o.path() + ": \"" + text.text + "\" needs " + std::to_string(width) + "x" +
                             std::to_string(height) + " in " + describe(rect));
        // The text itself, centred as aligned or not, must stay inside its panel and the screen.
        const Rect inked{
            {rect.center().x - std::min(width, rect.size.x) * 0.5f, rect.center().y - height * 0.5f},
            {std::min(width, rect.size.x), height}};
        if (!screen().encloses(inked, slack))
            faults.push_back(o.path() + ": \"" + text.text + "\" leaves the screen at " + describe(inked));
        if (holder && !holder->rect.encloses(inked, slack))
            faults.push_back(o.path() + ": \"" + text.text + "\" leaves its panel " + holder->path);
        if (!holder)
            m_blocks.push_back({o.path(), inked, false});
    }

    glm::ivec2 m_screen;
    engine::CanvasScaler m_scaler;
    Rect m_canvas;
    std::vector<Block> m_blocks;
};

void expect_tidy(const Hud& hud, const std::string& phase) {
    for (const std::string& fault : hud.faults)
        ADD_FAILURE() << phase << ": " << fault;
    const auto& blocks = hud.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!hud.screen().encloses(blocks[i].rect, slack))
            ADD_FAILURE() << phase << ": " << blocks[i].path << " leaves the screen at "
                          << describe(blocks[i].rect);
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
            if (blocks[i].rect.overlaps(blocks[j].rect) &&
                blocks[i].path.rfind(blocks[j].path + "/", 0) != 0 &&
                blocks[j].path.rfind(blocks[i].path + "/", 0) != 0)
                ADD_FAILURE() << phase << ": " << blocks[i].path << " " << describe(blocks[i].rect)
                              << " overlaps " << blocks[j].path << " " << describe(blocks[j].rect);
    }
}

std::vector<const GameObject*> tagged(engine::World& world, std::string_view tag) {
    std::vector<const GameObject*> found;
    const std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        if (o.active_in_hierarchy() && o.compare_tag(tag))
            found.push_back(&o);
        for (const GameObject* child : o.children())
            visit(*child);
    };
    for (const GameObject* root : world.roots())
        visit(*root);
    return found;
}

// Both goal mouths and the ball project inside the screen, below the top bar, under no panel but a
// banner; in play (`whole_pitch`) the whole pitch too, so no button sits on it (the tutorial's hints
// stand on the pitch on purpose).
void expect_pitch_in_view(engine::World& world, const Hud& hud, const std::string& phase, bool whole_pitch) {
    const engine::Camera* camera = engine::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    const Block* bar = hud.find("UI/TopBar");
    ASSERT_NE(bar, nullptr);
    std::vector<std::pair<std::string, glm::vec3>> points;
    for (const char* tag : {"PlayerGoal", "EnemyGoal"})
        for (const GameObject* goal : tagged(world, tag)) {
            const glm::vec3 at = goal->transform().position();
            const float half = goal->transform().local_scale().x * 0.5f;
            points.push_back({std::string(tag) + " left post", at - glm::vec3(half, 0.0f, 0.0f)});
            points.push_back({std::string(tag) + " right post", at + glm::vec3(half, 0.0f, 0.0f)});
            points.push_back({std::string(tag) + " crossbar", at + glm::vec3(0.0f, 1.0f, 0.0f)});
        }
    ASSERT_EQ(points.size(), 6u) << phase;
    const Ball& ball = *GameManager::instance->ball;
    points.push_back({"ball", ball.transform().position()});
    const GameObject* pitch = ball.game_object().parent()->find_child("Pitch");
    ASSERT_NE(pitch, nullptr);
    const glm::vec3 middle = pitch->transform().position();
    const glm::vec3 half = pitch->transform().lossy_scale() * 0.5f;
    // The pitch itself, out to its edges, every world unit across and along.
    for (int i = 0; whole_pitch && i <= 16; ++i)
        for (int j = 0; j <= 32; ++j) {
            const glm::vec2 share = glm::vec2(i / 8.0f, j / 16.0f) - 1.0f;
            points.push_back(
                {"the pitch at (" + std::to_string(share.x) + ", " + std::to_string(share.y) + ")",
                 middle + glm::vec3(share.x * half.x, half.y, share.y * half.z)});
        }
    for (const auto& [what, point] : points) {
        const glm::vec2 pixel = glm::vec2(camera->world_to_screen(point));
        if (!hud.screen().contains(pixel) || pixel.y > bar->rect.min.y + slack) {
            ADD_FAILURE() << phase << ": " << what << " at (" << pixel.x << ", " << pixel.y
                          << ") is out of view";
            continue;
        }
        for (const Block& block : hud.blocks())
            if (!block.banner && Rect{block.rect.min + slack, block.rect.size - 2.0f * slack}.contains(pixel))
                ADD_FAILURE() << phase << ": " << what << " is under " << block.path;
    }
}

std::string name_of(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// The shipped game as a window at `size` shows it, its first frames run at that size.
struct Windowed : test::ShippedGame {
    Windowed(const std::map<std::string, int>& prefs, glm::ivec2 size) : ShippedGame(prefs) {
        world.set_fitted_views(true);
        world.set_screen_size(size);
        frames(1);
    }
};

// Every phase, from a fresh run of the first regular level at each size.
TEST(HudLayout, EveryPhaseIsTidyAtEveryScreenSize) {
    for (const glm::ivec2 size : sizes) {
        SCOPED_TRACE(name_of(size));
        Windowed game({{"tutNum", 5}}, size);
        const auto check = [&](const std::string& phase) { expect_tidy(Hud(game.world, size), phase); };
        check("waiting for the start");
        game.gm().StartGame();
        game.frames(30);
        check("countdown");
        game.frames(100);
        const Hud playing(game.world, size);
        expect_tidy(playing, "play");
        expect_pitch_in_view(game.world, playing, "play", true);
        // The hold timer shows while the player holds the ball.
        game.gm().ball->inPlayer = true;
        game.frames(10);
        check("holding");
        game.gm().PauseGame(true);
        game.frames(1);
        check("paused");
        game.gm().PauseGame(false);
        game.gm().Goal();
        game.frames(20);
        const Hud goal(game.world, size);
        expect_tidy(goal, "goal");
        game.gm().scoreEnemy = game.gm().curGoal;
        game.frames(2);
        check("lost");
    }
}

TEST(HudLayout, TheEndPanelsAndTheTutorialAreTidyAtEveryScreenSize) {
    for (const glm::ivec2 size : sizes) {
        SCOPED_TRACE(name_of(size));
        {
            Windowed game({{"tutNum", 5}, {"partLvl", 2}}, size);
            game.kick_off();
            game.gm().scorePlayer = game.gm().curGoal;
            game.frames(2);
            ASSERT_TRUE(game.gm().winP->active_self());
            expect_tidy(Hud(game.world, size), "won");
        }
        {
            Windowed game({{"tutNum", 5}}, size);
            game.kick_off();
            game.gm().scorePlayer = game.gm().curGoal;
            game.frames(2);
            expect_tidy(Hud(game.world, size), "won part 1");
        }
        {
            Windowed game({}, size);
            game.kick_off();
            game.frames(60);
            const Hud tutorial(game.world, size);
            expect_tidy(tutorial, "tutorial");
            expect_pitch_in_view(game.world, tutorial, "tutorial", false);
        }
    }
}

// The height of the standing figure above its feet, from the figure's own parts at rest.
float figure_height() {
    std::vector<glm::mat4> matrices(engine::HumanoidRig::parts().size());
    engine::HumanoidRig::part_matrices(engine::HumanoidPose{}, glm::mat4(1.0f), matrices);
    float top = 0.0f;
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        const engine::MeshKind shape = engine::HumanoidRig::parts()[i].shape;
        const bool long_shape = shape == engine::MeshKind::Capsule || shape == engine::MeshKind::Cylinder;
        const glm::vec3 half{0.5f, long_shape ? 1.0f : 0.5f, 0.5f};
        for (const float x : {-1.0f, 1.0f})
            for (const float y : {-1.0f, 1.0f})
                for (const float z : {-1.0f, 1.0f})
                    top = std::max(top, (matrices[i] * glm::vec4(half * glm::vec3(x, y, z), 1.0f)).y);
    }
    return top;
}

// What a player sees of the pitch at kick-off, through the real camera.
struct PitchFigures {
    float player = 0.0f;   // pixels tall
    float opponent = 0.0f; // pixels tall
    float ball = 0.0f;     // pixels across
    float width = 0.0f;    // the pitch's share of the screen's width
};

PitchFigures measure(engine::World& world) {
    const engine::Camera& camera = *engine::Camera::main(world);
    const auto pixel = [&](glm::vec3 p) { return glm::vec2(camera.world_to_screen(p)); };
    const float tall = figure_height();
    const auto standing = [&](const engine::Component& character) {
        const glm::vec3 feet = character.game_object()
                                   .get_component_in_children<engine::SkinnedMeshRenderer>()
                                   ->transform()
                                   .position();
        return glm::distance(pixel(feet), pixel(feet + glm::vec3(0.0f, tall, 0.0f)));
    };
    const GameManager& match = *GameManager::instance;
    PitchFigures figures;
    figures.player = standing(*match.player);
    figures.opponent = standing(*match.enemy);
    const engine::Transform& body = match.ball->game_object().find_child("Body")->transform();
    const glm::vec3 centre = body.position();
    const glm::vec3 across = camera.view()->rotation * glm::vec3(body.lossy_scale().x * 0.5f, 0.0f, 0.0f);
    figures.ball = glm::distance(pixel(centre - across), pixel(centre + across));
    const GameObject* pitch = match.ball->game_object().parent()->find_child("Pitch");
    const glm::vec3 at = pitch->transform().position();
    const glm::vec3 half = pitch->transform().lossy_scale() * 0.5f;
    const float width = static_cast<float>(world.screen_size().x);
    float low = width;
    float high = 0.0f;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f}) {
            const float px = std::clamp(pixel(at + glm::vec3(x * half.x, half.y, z * half.z)).x, 0.0f, width);
            low = std::min(low, px);
            high = std::max(high, px);
        }
    figures.width = (high - low) / width;
    return figures;
}

PitchFigures kick_off_figures(glm::ivec2 size) {
    Windowed game({{"tutNum", 5}}, size);
    game.kick_off();
    return measure(game.world);
}

// At kick-off on the first level: on a portrait screen the characters stand at least 32 pixels tall and
// the ball is at least 10 across on the reference phone (and as much more as the canvas is scaled up
// elsewhere); on a landscape screen the characters stand at least as tall as on a portrait screen of the
// same height, and the pitch takes most of the width. The figures are printed for the docs.
TEST(HudLayout, ThePitchReadsAtEveryScreenSize) {
    const engine::CanvasScaler scaler;
    for (const glm::ivec2 size : sizes) {
        SCOPED_TRACE(name_of(size));
        const PitchFigures seen = kick_off_figures(size);
        const float scale = scaler.scale(glm::vec2(size));
        std::printf("%s: player %.1f px, opponent %.1f px, ball %.1f px, pitch %.0f %% of the width\n",
                    name_of(size).c_str(), seen.player, seen.opponent, seen.ball, seen.width * 100.0f);
        if (size.x <= size.y) {
            EXPECT_GE(std::min(seen.player, seen.opponent), 32.0f * scale);
            EXPECT_GE(seen.ball, 10.0f * scale);
            continue;
        }
        const glm::ivec2 portrait{size.y * 9 / 16, size.y};
        const PitchFigures upright = kick_off_figures(portrait);
        std::printf("  portrait %s: player %.1f px, opponent %.1f px\n", name_of(portrait).c_str(),
                    upright.player, upright.opponent);
        EXPECT_GE(seen.player, upright.player);
        EXPECT_GE(seen.opponent, upright.opponent);
        EXPECT_GE(seen.width, 0.6f);
    }
}

// Every opponent's name fits the intro card and the top bar at the narrowest canvas.
TEST(HudLayout, EveryOpponentsNameFits) {
    test::ShippedGame game({{"tutNum", 5}});
    for (const std::string_view name : GameManager::NAMES) {
        game.gm().enemyName->text = std::string(name);
        game.frames(1);
        Hud hud(game.world, {540, 960});
        for (const std::string& fault : hud.faults)
            ADD_FAILURE() << fault;
        game.gm().StartGame();
    }
}

// A goal's banner is gone 1.5 s of game time after the goal (its trigger fires 0.1 s after it), the
// opponent's winning goal ("endGame") included.
TEST(HudLayout, GoalBannersLeaveInTime) {
    const engine::LookTable looks = game_looks();
    const engine::ControllerLook* banner = looks.controller("banner");
    ASSERT_NE(banner, nullptr);
    int goals = 0;
    for (const engine::BannerClipLook& clip : banner->banner.clips) {
        if (clip.trigger == "goal" || clip.trigger == "endGame") {
            goals += clip.trigger == "goal";
            EXPECT_TRUE(clip.shows) << clip.trigger;
            EXPECT_LE(0.1f + engine::BannerMotion::length(clip), 1.5f) << clip.trigger;
            EXPECT_EQ(clip.text, "GOAL!") << clip.trigger;
        }
        if (clip.trigger == "start") {
            EXPECT_EQ(clip.count_seconds, GameManager::countdown_seconds);
        }
    }
    EXPECT_EQ(goals, 2) << "the player's goal and the opponent's look different";
}

} // namespace
