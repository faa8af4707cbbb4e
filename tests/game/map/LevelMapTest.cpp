// The level map on the shipped title: what it shows of each won level and the next one, that a tap on a
// level chooses it and a drag only scrolls, and that a store far into the game builds no more rows than
// the screen shows.

#include "game/map/LevelMap.hpp"

#include "game/levels/FreeRound.hpp"
#include "game/levels/LevelStars.hpp"
#include "game/support/TemplateWorld.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <deque>
#include <gtest/gtest.h>
#include <map>

namespace {

// The finger, one event a frame.
class Finger : public engine::InputSource {
public:
    // Kept as a small script: a test queues events with add, and poll hands them to the pointer in
    // the same order, so a gesture of n events needs at least n frames to play out.
    enum class Kind { Down, Move, Up };
    void poll(engine::World&, engine::Pointer& pointer) override {
        // With nothing queued the pointer is left untouched, so a press with no later Up stays
        // pressed.
        if (m_events.empty())
            return;
        const auto [kind, at] = m_events.front();
        m_events.pop_front();
        if (kind == Kind::Down)
            pointer.press(at);
        else if (kind == Kind::Move)
            pointer.move(at);
        else
            pointer.release(at);
    }
    void add(Kind kind, glm::vec2 at) { m_events.emplace_back(kind, at); }

private:
    std::deque<std::pair<Kind, glm::vec2>> m_events;
};

// Each test calls open first, which fills the store, loads the title and opens the map; until then
// map is null and the helpers below can't be used.
class TitleMap : public ::testing::Test {
protected:
    void open(const std::map<std::string, int>& prefs) {
        world.log().set_echo(false);
        game.assets.attach(world);
        // The store is filled before the scene loads, so the title's first frame already runs on
        // the test's progress.
        for (const auto& [key, value] : prefs)
            world.system<engine::Prefs>().set_int(key, value);
        world.system<engine::Pointer>().set_source(&finger);
        ASSERT_TRUE(world.load_scene("title"));
        world.tick();
        map = world.find_object_of_type<LevelMap>();
        ASSERT_NE(map, nullptr);
        map->OpenMap();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.tick();
    }
    // node_rect gives no rectangle for a level outside the view. That is recorded as a failure,
    // and the origin is returned so that the test can run on to its end.
    glm::vec2 centre_of(int level) {
        const auto rect = map->node_rect(level);
        EXPECT_TRUE(rect) << "level " << level << " is not in view";
        return rect ? rect->center() : glm::vec2(0.0f);
    }
    // The rows in view, by the level number they show.
    std::map<std::string, engine::GameObject*> rows() {
        std::map<std::string, engine::GameObject*> shown;
        // Inactive children of content are skipped: a row stays there when it shows no level, so
        // counting the children alone would say how many were built, not how many are seen.
        for (engine::GameObject* row : map->content->children())
            if (row->active_self())
                shown[row->find_child("Number")->get_component<engine::Text>()->text] = row;
        return shown;
    }
    // A star counts when it is both enabled and bright: a green channel above 0.7 tells a lit star
    // from a dimmed one, and a hidden star counts as unlit whatever its colour.
    static int lit_stars(engine::GameObject* row) {
        int lit = 0;
        for (const char* name : {"Star1", "Star2", "Star3"}) {
            const auto* star = row->find_child(name)->get_component<engine::Image>();
            lit += star->is_active_and_enabled() && star->color.g > 0.7f;
        }
        return lit;
    }
    // One label serves three cases: "BEST" with a time, "NEXT" on the level to be played, and
    // empty text for a win with no time.
    static std::string best_line(engine::GameObject* row) {
        return row->find_child("Best")->find_child("Time")->get_component<engine::Text>()->text;
    }
    static bool marked(engine::GameObject* row) {
        return row->find_child("Best")
            ->find_child("NewBest")
            ->get_component<engine::Text>()
            ->is_active_and_enabled();
    }

    // Declared before the world, so the assets are destroyed after the world they are attached to.
    test::GameAssets game;
    engine::World world{7};
    Finger finger;
    LevelMap* map = nullptr;
};

} // namespace

TEST_F(TitleMap, ShowsEachWonLevelsBestAndTheNextOneAndMarksTheLastNewBest) {
    world.system<FreeRound>().note_new_best(2);
    // lvlNum is the next level, so 4 means that levels 1 to 3 are won and four rows show. Times
    // are stored in tenths of a second: 412 reads as 0:41.2. Level 3 has no keys at all.
    open({{"tutNum", 5},
          {"lvlNum", 4},
          {level_stars::stars_key(1), 3},
          {level_stars::time_key(1), 412},
          {level_stars::stars_key(2), 1}});
    auto shown = rows();
    // Must stop the test on a wrong count: looking up a missing number in the map below would
    // insert a null row and then use it.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(lit_stars(shown["1"]), 3);
    EXPECT_EQ(best_line(shown["1"]), "BEST 0:41.2");
    EXPECT_FALSE(marked(shown["1"]));
    EXPECT_EQ(lit_stars(shown["2"]), 1);
    EXPECT_EQ(best_line(shown["2"]), "") << "a win with no timed best shows no time";
    EXPECT_TRUE(marked(shown["2"]));
    EXPECT_EQ(lit_stars(shown["3"]), 0) << "a level won before stars were kept";
    EXPECT_EQ(best_line(shown["4"]), "NEXT");
    EXPECT_TRUE(shown["4"]->find_child("Ring")->get_component<engine::Image>()->is_active_and_enabled());
    EXPECT_FALSE(shown["3"]->find_child("Ring")->get_component<engine::Image>()->is_active_and_enabled());
}

TEST_F(TitleMap, WithNoLevelWonYetItShowsTheNextOneAndSaysHowLevelsComeOnIt) {
    open({});
    auto shown = rows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(best_line(shown["1"]), "NEXT");
    EXPECT_EQ(map->hint->text, map->emptyHint);
    map->CloseMap();
    // One won level is enough to change the hint. The map is closed and opened again around the
    // change because OpenMap is what brings it up to date.
    world.system<engine::Prefs>().set_int("lvlNum", 2);
    map->OpenMap();
    EXPECT_EQ(map->hint->text, "Tap a level to play it again for stars");
}

TEST_F(TitleMap, ATapOnAWonLevelReplaysItAndADragOnlyScrolls) {
    open({{"tutNum", 5}, {"lvlNum", 3}});
    const glm::vec2 two = centre_of(2);
    finger.add(Finger::Kind::Down, two);
    // 60 units of travel make a drag, while the 4 units in the second gesture below still count as
    // a tap; the limit lies between the two.
    finger.add(Finger::Kind::Move, two + glm::vec2(0.0f, 60.0f));
    finger.add(Finger::Kind::Up, two + glm::vec2(0.0f, 60.0f));
    // Three frames for the three events and one more, so that a level wrongly chosen on release
    // would have time to load its scene.
    frames(4);
    EXPECT_EQ(world.scene_name(), "title") << "a drag chooses nothing";
    EXPECT_FALSE(world.system<FreeRound>().active());

    // Measured again, since the drag has scrolled the list and the old point may now lie on
    // another row.
    const glm::vec2 again = centre_of(2);
    finger.add(Finger::Kind::Down, again);
    finger.add(Finger::Kind::Up, again + glm::vec2(4.0f, 0.0f));
    frames(4);
    ASSERT_EQ(world.scene_name(), "game");
    EXPECT_EQ(world.system<FreeRound>().kind(), FreeRound::Kind::Replay);
    EXPECT_EQ(world.system<FreeRound>().level(), 2);
}

TEST_F(TitleMap, ATapOnTheNextLevelPlaysOnAsPlayDoes) {
    open({{"tutNum", 5}, {"lvlNum", 3}});
    const glm::vec2 next = centre_of(3);
    finger.add(Finger::Kind::Down, next);
    finger.add(Finger::Kind::Up, next);
    frames(4);
    EXPECT_EQ(world.scene_name(), "game");
    // The next level is not a replay: it starts the game's own progress, so no free round may be
    // active even though the same scene loads.
    EXPECT_FALSE(world.system<FreeRound>().active());
}

TEST_F(TitleMap, AStoreFarIntoTheGameOpensAtTheNextLevelWithOnlyTheRowsInView) {
    open({{"tutNum", 5}, {"lvlNum", 100000}});
    // The levels run from 1 at scroll 0 to the next level at the far end, so opening at the
    // greatest scroll puts level 100000 in view and leaves even 99990, ten levels back, outside
    // it.
    EXPECT_EQ(map->scroll(), map->max_scroll());
    EXPECT_TRUE(map->node_rect(100000));
    EXPECT_FALSE(map->node_rect(99990));
    // Taken before scrolling, to compare with the count at the other end: the jump from level
    // 100000 to level 1 must fill the same rows anew and build none.
    const std::size_t built = map->content->children().size();
    EXPECT_LE(built, 12u);
    map->set_scroll(0.0f);
    EXPECT_TRUE(map->node_rect(1));
    EXPECT_FALSE(map->node_rect(100000));
    EXPECT_EQ(map->content->children().size(), built) << "the rows are used again as it scrolls";
    // level_at undoes node_rect: the centre of a level's rectangle must lead back to that level,
    // also after a scroll.
    EXPECT_EQ(map->level_at(centre_of(1)), 1);
}
