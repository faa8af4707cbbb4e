// First-time cards: the first time a level brings something new its start panel tells it, once per store;
// reset progress tells them again; a headless run shows none unless asked.

#include "game/levels/FirstTimeCards.hpp"

#include "app/Session.hpp"
#include "game/settings/PlayerSettings.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <map>

namespace {

using Novelty = FirstTimeCards::Novelty;
// One bit for each kind, all set: with seven kinds, (1 << 7) - 1 = 127.
constexpr int every_card = (1 << FirstTimeCards::novelty_count) - 1;

// The session owns the world that holds `cards`, so the pointer is good only while the session
// lives.
struct StartPanel {
    std::unique_ptr<Session> session;
    FirstTimeCards* cards = nullptr;
};

// The start panel of template `index` (list order) on the store `save`, two frames in.
StartPanel start_panel(const std::string& save, int index, bool cards = true,
                       std::vector<std::pair<std::string, int>> prefs = {}) {
    Options options;
    options.headless = true;
    options.first_time_cards = cards;
    options.data = std::string(REBOUND_SOURCE_DIR) + "/assets";
    options.scene = "game";
    options.seed = 3;
    options.save = save;
    options.prefs = {{"tutNum", 5}, {"lvlCount", index}, {"partLvl", 1}};
    options.prefs.insert(options.prefs.end(), prefs.begin(), prefs.end());
    StartPanel run;
    run.session = Session::open(options);
    // A failed open leaves `cards` null too, so each test asserts on `cards` before it touches the
    // session.
    if (!run.session)
        return run;
    for (int i = 0; i < 2; ++i)
        run.session->world().tick(engine::World::headless_frame_seconds);
    for (engine::GameObject* object : run.session->world().all_objects())
        if (auto* found = object->get_component<FirstTimeCards>())
            run.cards = found;
    return run;
}

// True only when the object exists and it and its parents are active. A path that matches nothing
// also reads as not shown, so a false result means something only for a path seen to be shown
// elsewhere.
bool shown(StartPanel& run, const std::string& path) {
    const engine::GameObject* object = run.session->world().find_path(path);
    return object && object->active_in_hierarchy();
}

struct Case {
    // Both the name of the child under the panel's Card object and the suffix of the test's name.
    const char* kind;
    Novelty novelty;
    int index; // a template that brings it
};

class EachCard : public testing::TestWithParam<Case> {};

TEST_P(EachCard, ShowsOnceOnAStoreThatHasSeenEveryOtherCard) {
    const Case& c = GetParam();
    test::TempDir dir;
    const std::string save = dir.file("progress.db");
    // Clears just this kind's bit: of 127, a kind whose bit is 4 leaves 123.
    const int others = every_card & ~FirstTimeCards::bit(c.novelty);
    {
        // Some templates bring two kinds, such as index 5 with TeamMates and OpponentHelpers.
        // Marking the others as seen leaves one card to tell, whatever order they would come in.
        StartPanel run = start_panel(save, c.index, true, {{std::string(FirstTimeCards::seen_key), others}});
        ASSERT_NE(run.cards, nullptr);
        ASSERT_TRUE(run.cards->telling().has_value()) << c.kind;
        EXPECT_EQ(*run.cards->telling(), c.novelty) << c.kind;
        EXPECT_TRUE(shown(run, "UI/StartPanel/TapAnywhere/Card"));
        EXPECT_TRUE(shown(run, std::string("UI/StartPanel/TapAnywhere/Card/") + c.kind));
        // Showing the card has already added its bit to the others, before the session finishes.
        EXPECT_EQ(run.session->world().system<engine::Prefs>().get_int(FirstTimeCards::seen_key), every_card);
        // The first session finishes and is destroyed at the end of this block, before the second
        // opens the same store.
        ASSERT_TRUE(run.session->finish());
    }
    // No seen mask is passed this time, so what this session knows of told cards comes from the
    // store.
    StartPanel again = start_panel(save, c.index);
    ASSERT_NE(again.cards, nullptr);
    EXPECT_FALSE(again.cards->telling().has_value()) << c.kind << " is told once per store";
    EXPECT_FALSE(shown(again, "UI/StartPanel/TapAnywhere/Card"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachCard,
    testing::Values(Case{"Fireball", Novelty::Fireball, 0}, Case{"Bombs", Novelty::Bombs, 7},
                    Case{"Portals", Novelty::Portals, 11}, Case{"Moving", Novelty::Moving, 8},
                    Case{"TeamMates", Novelty::TeamMates, 5},
                    Case{"OpponentHelpers", Novelty::OpponentHelpers, 5},
                    Case{"OneGoal", Novelty::OneGoal, 8}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.kind); });

TEST(FirstTimeCards, ANewStorePlayingEveryLevelMeetsEachCardOnceAndAgainAfterAReset) {
    test::TempDir dir;
    const std::string save = dir.file("progress.db");
    constexpr int templates = 15;
    // Indexing a kind that was never told yields 0, so a missing card fails the comparison below
    // just as a repeated one does.
    std::map<Novelty, int> told;
    // Each template's start panel twice over, as a level's two parts and a lost match bring it back.
    for (int round = 0; round < 2; ++round)
        for (int index = 0; index < templates; ++index) {
            StartPanel run = start_panel(save, index);
            ASSERT_NE(run.cards, nullptr) << index;
            // A panel tells one card at most, so a template with two new kinds can need its second
            // visit to tell the other.
            if (run.cards->telling())
                ++told[*run.cards->telling()];
            ASSERT_TRUE(run.session->finish());
        }
    for (int n = 0; n < FirstTimeCards::novelty_count; ++n)
        EXPECT_EQ(told[static_cast<Novelty>(n)], 1) << "kind " << n;

    {
        // Template 0 is silent here, which ties the card it shows further down to the reset.
        StartPanel run = start_panel(save, 0);
        ASSERT_NE(run.cards, nullptr);
        EXPECT_FALSE(run.cards->telling().has_value());
        player_settings::reset_progress(run.session->world());
        // A frame with the panel still open follows the reset; it must not mark the card as seen
        // again, or the last check fails.
        run.session->world().tick(engine::World::headless_frame_seconds);
        ASSERT_TRUE(run.session->finish());
    }
    StartPanel after_reset = start_panel(save, 0);
    ASSERT_NE(after_reset.cards, nullptr);
    ASSERT_TRUE(after_reset.cards->telling().has_value()) << "reset progress tells the cards again";
    EXPECT_EQ(*after_reset.cards->telling(), Novelty::Fireball);
}

TEST(FirstTimeCards, AHeadlessRunShowsNoneUnlessAskedAndDumpsLeaveTheKeyOut) {
    test::TempDir dir;
    // Template 7 brings Bombs, so the silence comes from the option and not from a level with
    // nothing new.
    StartPanel quiet = start_panel(dir.file("quiet.db"), 7, false);
    ASSERT_NE(quiet.cards, nullptr);
    EXPECT_FALSE(quiet.cards->telling().has_value());
    // A card held back is not recorded as seen either.
    EXPECT_FALSE(quiet.session->world().system<engine::Prefs>().has_key(FirstTimeCards::seen_key));

    // The same template on its own fresh store, with only the option changed.
    StartPanel asked = start_panel(dir.file("asked.db"), 7);
    ASSERT_NE(asked.cards, nullptr);
    ASSERT_TRUE(asked.cards->telling().has_value());
    asked.session->world().tick(engine::World::headless_frame_seconds);
    // What a player has been shown is no game state: a window's dump reads as a headless run's.
    const auto dump = asked.session->state_dump();
    EXPECT_FALSE(dump.at("prefs").contains(std::string(FirstTimeCards::seen_key)));
}

} // namespace
