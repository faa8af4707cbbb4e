#pragma once
// The compact lines of a replay: the frame lengths, the pointer's presses, moves and releases, and the
// state hashes. Each is one string of digits, a digit being one of the 64 characters
// A-Z a-z 0-9 - _ (values 0 to 63, in that order), so a replay stays text a JSON string holds as it is.
//
// A number (a "count") is written in digits of 5 bits, the lowest first; a digit of 32 or more says
// another digit follows (1000 is "of": 8 + 32, then 31). A signed number s is the count 2s when s >= 0,
// -2s - 1 when s < 0 (0 1 -1 2 -2 ... are 0 1 2 3 4 ...).
//
// Frame lengths, in ticks of 1/240 s from frame 1 on, a frame of 4 ticks (1/60 s) unless the line says
// otherwise. Each entry is a count c:
//   c < 25     two frames, of 3 + c / 5 and 3 + c % 5 ticks (12.5 to 29.2 ms each)
//   c >= 25    with d = c - 25: d even, d / 2 + 1 frames of 4 ticks; d odd, one frame of (d + 1) / 2 ticks
// Frames past the line's end last 4 ticks.
//
// The pointer, its events in order. The reader keeps the frame of the last event (F, first 0), where it
// left the pointer (P, first 0,0) and how far the last move went (V: P minus the position before, when
// the last event was a move in whole pixels in the frame after the event before it; else 0,0). Each
// event starts with a digit e:
//   e < 49     a move in frame F + 1 to P + V + (e / 7 - 3, e % 7 - 3): steady motion, one digit a frame
//   e >= 49    with h = e - 49: a move (h / 5 = 0), press (1) or release (2) in frame F + g, where g is
//              h % 5 when below 4, else 4 + the count that follows; after a press, "!" says a finger
//              on a touch screen made it (not a mouse, a script or the bot). Then where: two signed
//              numbers, the pixels from P + V (a move in frame F + 1) or from P (any other event) to
//              it; or "." and two counts, the 32 bits of each float as they are, for a point that is not
//              a whole pixel (a script's point on the pitch).
// The events of a frame all came in its input phase.
//
// The hashes of the state after frames 60, 120, 180 and so on: 11 digits each, the highest 4 bits
// first.

#include "platform/data/Replay.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::replay_tracks {

// `ticks[i]`: the length of frame i + 1 in ticks; the lengths past its end are 4 ticks.
std::string write_times(const std::vector<int>& ticks);
// The frames of `code` that do not last 4 ticks, (frame, ticks), in order; nullopt with `error` ("digit
// N: ...") when a digit is not one or the lengths run past `frames`.
std::optional<std::vector<std::pair<std::int64_t, int>>> read_times(std::string_view code,
                                                                    std::int64_t frames, std::string& error);

// Presses, moves and releases, by frame (other kinds are not the pointer's and are skipped).
std::string write_pointer(const std::vector<Replay::Event>& events);
std::optional<std::vector<Replay::Event>> read_pointer(std::string_view code, std::string& error);

std::string write_hashes(const std::vector<std::uint64_t>& hashes);
std::optional<std::vector<std::uint64_t>> read_hashes(std::string_view code, std::string& error);

} // namespace engine::replay_tracks
