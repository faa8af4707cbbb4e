#pragma once
// The pitch every level is played on and the rules about it that the ball, the characters, the level
// checks, the plan view and the autoplay bot share. World units; the player's half is z < 0.

namespace pitch {

// The pitch: x from -8 to 8, z from -15 to 15.
inline constexpr float half_width = 8.0f;
inline constexpr float half_length = 15.0f;
// The arena: the pitch and the rim round it that its walls and goals stand on. Nothing of a level sits
// further out. A level's pitch is its floor; a level without one plays on the pitch above.
inline constexpr float arena_rim = 2.0f;
inline constexpr float arena_half_width = half_width + arena_rim;
inline constexpr float arena_half_length = half_length + arena_rim;

// The height a thrown ball rises to and flies at; walls must stand at it.
inline constexpr float flight_height = 1.5f;

// A drag moves the character's target by the finger's travel, its x scaled by this about the centre line.
inline constexpr float drag_side_scale = 1.8f;

// The opponent catches a ball nearer than this to it, and only for zone_near < z < zone_far.
inline constexpr float opponent_catch_distance = 1.5f;
inline constexpr float opponent_zone_near = 1.0f;
inline constexpr float opponent_zone_far = 6.0f;

} // namespace pitch
