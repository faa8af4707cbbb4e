#pragma once
// The autoplay bot: plays the player's side with the engine's pointer, as a finger would. It looks at the
// world the way a player looks at the screen (where the character, the ball, the opponent, the walls and
// the buttons are) and acts only by pressing, moving and releasing the pointer:
//
//   - taps the button that moves the game on (the title's launcher, start, continue after a win,
//     restart after a loss) a moment after it shows; never the pause button;
//   - in play: presses near its character, drags toward a loose ball in its half (the character catches
//     it while dragging) or toward a guarding spot, and with the ball in hand drags to aim and releases.
//
// Aiming traces a fan of straight shots with their rebounds off what the ball bounces off and picks one
// that reaches the opponent's goal clear of the opponent, with a little error of its own so that it
// neither always scores nor always wins. Its draws come from its own generator, seeded from the world's
// seed, so the same seed plays the same match. An idle bot only taps the buttons and never plays: a
// player who starts the match and puts the phone down.

#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

#include <cstdint>
#include <optional>

class Ball;
class GameManager;
class PlayerController;

class AutoplayBot final : public engine::InputSource {
public:
    AutoplayBot(engine::CanvasScaler scaler, std::uint64_t seed, bool idle = false);

    void poll(engine::World& world, engine::Pointer& pointer) override;

private:
    bool m_idle = false;

    enum class Gesture {
        Up,      // finger lifted
        Arming,  // pressed near the character; the next move passes the drag threshold
        Running, // dragging the character toward the ball or a guarding spot
        Aiming,  // the ball is in hand: the finger rests on the aim point until the release
    };

    // What the bot sees of the pitch this frame; empty outside play.
    struct View {
        GameManager* match = nullptr;
        PlayerController* player = nullptr;
        Ball* ball = nullptr;
        glm::vec3 playerAt{0.0f};
        glm::vec3 ballAt{0.0f};
        glm::vec3 enemyAt{0.0f};
        bool enemyHere = false;
    };

    // Notices a ball that comes its way, and takes a moment to react to it.
    void watch_ball(const View& view);
    void tap_buttons(engine::World& world);
    engine::Button* button_to_tap(engine::World& world) const;

    void play(engine::World& world, engine::Pointer& pointer, const View& view);
    void press(engine::World& world, engine::Pointer& pointer, const View& view);
    void run_toward(engine::World& world, engine::Pointer& pointer, const View& view);
    void aim(engine::World& world, engine::Pointer& pointer, const View& view);
    void release(engine::Pointer& pointer);

    // Where the character should run: the loose ball ahead of its flight, or a guarding spot.
    glm::vec3 run_target(const View& view) const;
    // The finger's ground point that makes the character run to `target`, undoing the drag's side scale
    // and the press offset.
    glm::vec3 finger_for(const glm::vec3& target) const;
    // A shot direction on the ground plane from the ball, chosen once per holding.
    glm::vec3 choose_shot(engine::World& world, const View& view);
    // How good a straight shot along `direction` is: reaching the opponent's goal clear of the opponent
    // scores high; otherwise how far up the pitch it gets.
    float rate_shot(engine::World& world, const View& view, glm::vec3 direction) const;

    // Pointer positions are screen pixels; the bot thinks in ground points (y = 0).
    static std::optional<glm::vec2> screen_of(engine::World& world, const glm::vec3& ground);
    void finger_to(engine::World& world, engine::Pointer& pointer, const glm::vec3& ground);

    engine::CanvasScaler m_scaler;
    engine::Random m_random;

    Gesture m_gesture = Gesture::Up;
    int m_rest_frames = 0;              // frames to wait, finger up, before the next press
    glm::vec3 m_press_offset{0.0f};     // the press point minus the character's position at the press
    glm::vec3 m_press_ground{0.0f};     // where the finger went down
    glm::vec3 m_shot{0.0f, 0.0f, 1.0f}; // the chosen shot direction of the current holding
    int m_aim_frames = 0;               // frames to rest on the aim point before releasing
    bool m_ball_coming = false;         // a loose ball is in or near the player's half
    int m_react_frames = 0;             // frames before the bot reacts to a ball that has just come
    float m_misread = 0.0f;             // how far to the side of that ball's line the bot runs
    glm::vec3 m_last_ball{0.0f};        // the ball a frame ago, for its flight direction
    glm::vec3 m_ball_velocity{0.0f};    // world units per second, as seen

    engine::Ref<engine::Button> m_seen_button; // the button to tap, and since when it has shown
    int m_button_frames = 0;
    engine::Ref<engine::Button> m_tapping; // the button under a press not yet released
};
