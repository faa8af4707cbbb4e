// What plays when, on the shipped scenes: the title theme on the title, the match theme through a
// match with its tense layer under ten seconds of running clock, a sting at the result; and where a cue
// on the pitch sounds between the speakers.

#include "game/looks/MusicDirector.hpp"

#include "game/looks/GameMusic.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/services/Sound.hpp"

#include <gtest/gtest.h>

using test::ShippedGame;

namespace {

struct Playing {
    std::string piece;
    bool tense;
};

Playing playing(engine::World& world) {
    const engine::Sound& sound = world.system<engine::Sound>();
    return {std::string(sound.current_music()), sound.music_layer(tense_layer)};
}

// A regular level's match (not the tutorial), its music chosen from here on.
struct Match : ShippedGame {
    Match() : ShippedGame({{"tutNum", 5}, {"lvlCount", 0}}) {
        define_game_music(world.system<engine::Sound>());
        world.system<MusicDirector>();
        frames(1);
    }
};

} // namespace

TEST(MusicDirector, TheTitlePlaysTheTitleTheme) {
    test::GameAssets game;
    engine::World world(3);
    world.log().set_echo(false);
    game.assets.attach(world);
    define_game_music(world.system<engine::Sound>());
    world.system<MusicDirector>();
    ASSERT_TRUE(world.load_scene("title"));
    world.tick();
    EXPECT_EQ(playing(world).piece, title_theme);
    EXPECT_FALSE(playing(world).tense);
}

TEST(MusicDirector, TheMatchThemeTurnsTenseOnceTheRunningClockShowsUnderTenSeconds) {
    Match game;
    EXPECT_EQ(playing(game.world).piece, match_theme) << "on the start panel already";
    EXPECT_FALSE(playing(game.world).tense) << "the clock has not run: it still holds zero";
    game.kick_off();
    GameManager& match = game.gm();
    match.scorePlayer = match.scoreEnemy = 0;
    // 49.5 s of play: 10.5 s left.
    while (match.currenttime > 10.5f)
        game.frames(1);
    // The bot's goals could end it early; keep the score level so the clock decides.
    EXPECT_FALSE(match.matchOver);
    EXPECT_FALSE(playing(game.world).tense) << match.currenttime << " s left";
    while (match.currenttime >= 10.0f)
        game.frames(1);
    game.frames(1);
    EXPECT_EQ(playing(game.world).piece, match_theme);
    EXPECT_TRUE(playing(game.world).tense) << match.currenttime << " s left";
}

TEST(MusicDirector, TheResultPlaysItsStingOnceAndTheNextMatchItsThemeAgain) {
    struct Case {
        int player, opponent;
        const char* sting;
    };
    for (const Case c : {Case{1, 0, win_sting}, Case{0, 1, lose_sting}}) {
        Match game;
        game.kick_off();
        GameManager& match = game.gm();
        match.scorePlayer = c.player;
        match.scoreEnemy = c.opponent;
        match.currenttime = 0.5f; // the clock ends the match with this score
        game.frames(40);
        ASSERT_TRUE(match.matchOver);
        EXPECT_EQ(playing(game.world).piece, c.sting);
        EXPECT_FALSE(playing(game.world).tense) << "the sting plays alone";
        game.frames(60);
        EXPECT_EQ(playing(game.world).piece, c.sting) << "asked for once: it is not started again";
        // TRY AGAIN or NEXT reloads the scene and a new match begins with its theme.
        game.world.request_scene_load(game.world.scene_name());
        game.frames(2);
        EXPECT_EQ(playing(game.world).piece, match_theme) << c.sting;
        EXPECT_FALSE(playing(game.world).tense);
    }
}

// A cue on the pitch pans by where the camera shows it: the left touchline left, the right one right,
// the middle of the pitch in the middle, and near the camera further out than far from it.
TEST(SoundPan, ACueOnThePitchPansByWhereTheCameraShowsIt) {
    ShippedGame game({{"tutNum", 5}, {"lvlCount", 0}});
    const engine::Sound& sound = game.world.system<engine::Sound>();
    struct Case {
        glm::vec3 where;
        float low, high; // the pan lies between
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, -0.02f, 0.02f},  {{0.0f, 1.0f, -12.0f}, -0.02f, 0.02f},
        {{0.0f, 1.0f, 12.0f}, -0.02f, 0.02f}, {{-6.0f, 1.0f, 0.0f}, -0.8f, -0.3f},
        {{6.0f, 1.0f, 0.0f}, 0.3f, 0.8f},     {{-7.5f, 1.0f, -12.0f}, -0.8f, -0.4f},
        {{7.5f, 1.0f, 12.0f}, 0.2f, 0.8f},    {{-40.0f, 1.0f, 0.0f}, -0.8f, -0.8f},
        {{0.0f, 1.0f, -30.0f}, 0.0f, 0.0f}, // behind the camera: no side to take
    };
    for (const Case& c : cases) {
        const float pan = sound.pan_of(c.where);
        EXPECT_GE(pan, c.low) << c.where.x << ", " << c.where.z;
        EXPECT_LE(pan, c.high) << c.where.x << ", " << c.where.z;
    }
    EXPECT_LT(sound.pan_of({-6.0f, 1.0f, -12.0f}), sound.pan_of({-6.0f, 1.0f, 12.0f}))
        << "the near end of the pitch looks wider";
}
