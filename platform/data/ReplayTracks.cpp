/*
 * Packs a replay's frame lengths, pointer events and state hashes into strings of digits and reads
 * them back, with one write and one read function for each. Counts go out through put_count and
 * come back through a Reader, which moves along the string and remembers what was wrong. A read
 * function fills `error` and returns nullopt at its first fault, so a partly read list never gets
 * out. The pointer functions share a rule: both sides carry the last frame, point and velocity and
 * must update them alike after each event, or later points come out wrong.
 */
#include "platform/data/ReplayTracks.hpp"

#include <cmath>
#include <cstring>

namespace engine::replay_tracks {

namespace {

using Kind = Replay::Event::Kind;

constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int default_ticks = 4;
constexpr int pair_low = 3;  // the shortest frame a pair entry holds
constexpr int pair_span = 5; // and how many lengths from there
constexpr int pair_entries = pair_span * pair_span;
// Digits 0 to 48 are these moves. The 15 values left, 49 to 63, are just enough for 3 kinds of
// event with 5 gap codes each.
constexpr int steady_moves = 49; // 7 x 7 one-digit moves
// Seven digits of 5 bits hold 35 bits, enough for a float's 32, which can need all seven. The
// limit also bounds the shift in Reader::count.
constexpr int max_count_digits = 7;
// After a press's first digit: a finger on a touch screen pressed, not a mouse.
constexpr char finger_mark = '!';
// A frame's length the world could take: it caps a frame at a few tenths of a second anyway.
constexpr std::uint64_t max_frame_ticks = 1000000;
// Pixels a point may lie from 0 and still be written as a whole number: a float holds every whole
// number up to 2^24 exactly, so a point, the last move and their sum stay exact below 2^22.
constexpr float whole_limit = 4194304.0f;

// Takes 5 bits off the low end each turn and adds 32 while bits are left: 100 gives 4 + 32, then
// 3, written "kD". The test stands at the end so that 0 still writes a digit.
void put_count(std::string& out, std::uint64_t count) {
    do {
        const auto low = static_cast<int>(count & 31u);
        count >>= 5;
        out += digits[low | (count ? 32 : 0)];
    } while (count);
}

// Folds the sign into the lowest bit, so numbers near 0 on either side stay short: 3 becomes 6 and
// -3 becomes 5. Adding 1 before negating keeps the lowest 64-bit value from overflowing.
void put_signed(std::string& out, std::int64_t value) {
    put_count(out, value >= 0 ? static_cast<std::uint64_t>(value) * 2
                              : static_cast<std::uint64_t>(-(value + 1)) * 2 + 1);
}

// Reads the digits of a code in order, saying where the first fault lies.
class Reader {
public:
    explicit Reader(std::string_view code) : m_code(code) {}

    bool done() const { return m_at >= m_code.size(); }
    bool peek(char c) const { return !done() && m_code[m_at] == c; }
    void skip() { ++m_at; }

    // On a fault m_at stays where it is, so that error() names the character that failed, or the
    // place just past the end when the code ran out.
    std::optional<int> digit() {
        if (done()) {
            m_fault = "it ends inside an entry";
            return std::nullopt;
        }
        const std::size_t value = digits.find(m_code[m_at]);
        if (value == std::string_view::npos) {
            m_fault = std::string("'") + m_code[m_at] + "' is not a digit";
            return std::nullopt;
        }
        ++m_at;
        return static_cast<int>(value);
    }

    std::optional<std::uint64_t> count() {
        std::uint64_t value = 0;
        for (int i = 0; i < max_count_digits; ++i) {
            const auto d = digit();
            if (!d)
                return std::nullopt;
            value |= static_cast<std::uint64_t>(*d & 31) << (5 * i);
            if (*d < 32)
                return value;
        }
        m_fault = "a number runs over " + std::to_string(max_count_digits) + " digits";
        return std::nullopt;
    }

    std::optional<std::int64_t> signed_number() {
        const auto c = count();
        if (!c)
            return std::nullopt;
        const auto half = static_cast<std::int64_t>(*c / 2);
        return *c % 2 ? -half - 1 : half;
    }

    // "digit N: what", N counted from 1; after a read that failed, or with `fault` of its own.
    std::string error(const std::string& fault = {}) const {
        return "digit " + std::to_string(m_at + 1) + ": " + (fault.empty() ? m_fault : fault);
    }

private:
    std::string_view m_code;
    std::size_t m_at = 0;
    std::string m_fault;
};

// A float's 32 bits and back (the browser's C++ library has no std::bit_cast).
std::uint32_t bits_of(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float float_of(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool whole(glm::vec2 at) {
    return at.x == std::floor(at.x) && at.y == std::floor(at.y) && std::abs(at.x) <= whole_limit &&
           std::abs(at.y) <= whole_limit;
}

// The order must match `kinds` in read_pointer. Anything but a move or a press counts as 2, so
// write_pointer skips other kinds first.
int kind_index(Kind kind) {
    return kind == Kind::Move ? 0 : kind == Kind::Press ? 1 : 2;
}

} // namespace

std::string write_times(const std::vector<int>& ticks) {
    std::string out;
    std::size_t i = 0;
    const auto pairs = [](int t) { return t >= pair_low && t < pair_low + pair_span; };
    while (i < ticks.size()) {
        std::size_t run = 0;
        while (i + run < ticks.size() && ticks[i + run] == default_ticks)
            ++run;
        if (i + run == ticks.size())
            break; // the rest lasts 4 ticks anyway
        // A run of one or two default frames goes into a pair when the next length fits one, since
        // 4 itself lies within 3 to 7: 4 then 6 is the one count (4 - 3) * 5 + 3 = 8, where a run
        // and a single length would take two.
        if (run >= 3 || (run >= 1 && !(i + 1 < ticks.size() && pairs(ticks[i + 1])))) {
            put_count(out, pair_entries + 2 * (run - 1));
            i += run;
        } else if (i + 1 < ticks.size() && pairs(ticks[i]) && pairs(ticks[i + 1])) {
            put_count(
                out, static_cast<std::uint64_t>((ticks[i] - pair_low) * pair_span + ticks[i + 1] - pair_low));
            i += 2;
        } else {
            // Single lengths take the odd distances from 25, runs the even ones: 10 ticks give 25
            // + 20 - 1 = 44. A length must be at least 1, since 0 would give 24, which reads as a
            // pair.
            put_count(out, pair_entries + 2 * static_cast<std::uint64_t>(ticks[i]) - 1);
            ++i;
        }
    }
    return out;
}

std::optional<std::vector<std::pair<std::int64_t, int>>> read_times(std::string_view code,
                                                                    std::int64_t frames, std::string& error) {
    std::vector<std::pair<std::int64_t, int>> lengths;
    Reader reader(code);
    std::int64_t frame = 0;
    // Counts a frame even when its length is the default, as half of a pair may be: count 8 is 4
    // then 6 ticks, and just the second is listed.
    const auto frame_of = [&](int ticks) {
        ++frame;
        if (ticks != default_ticks)
            lengths.emplace_back(frame, ticks);
    };
    while (!reader.done()) {
        const auto c = reader.count();
        if (!c) {
            error = reader.error();
            return std::nullopt;
        }
        if (*c < pair_entries) {
            frame_of(pair_low + static_cast<int>(*c) / pair_span);
            frame_of(pair_low + static_cast<int>(*c) % pair_span);
        } else if (const std::uint64_t d = *c - pair_entries; d % 2 == 0) {
            frame += static_cast<std::int64_t>(d / 2 + 1);
        } else if ((d + 1) / 2 > max_frame_ticks) {
            // Refused before the cast to int below, which a count of up to 35 bits could overflow.
            error = reader.error("a frame of more than " + std::to_string(max_frame_ticks) + " ticks");
            return std::nullopt;
        } else {
            frame_of(static_cast<int>((d + 1) / 2));
        }
        if (frame > frames) {
            error = reader.error("the lengths run past the replay's " + std::to_string(frames) + " frames");
            return std::nullopt;
        }
    }
    return lengths;
}

// Each event is told relative to the one before, from frame 0 and point 0,0, so events must come
// in frame order. A move to 100,50 in frame 1 takes the long form, digit 50 and the counts 200 and
// 100, and sets the velocity to 100,50. A move to 201,99 in frame 2 is then just 1,-1 from the
// expected 200,100 and takes the single digit 4 * 7 + 2 = 30.
std::string write_pointer(const std::vector<Replay::Event>& events) {
    std::string out;
    std::int64_t frame = 0;
    glm::vec2 at{0.0f};
    glm::vec2 velocity{0.0f};
    for (const Replay::Event& event : events) {
        if (event.kind != Kind::Press && event.kind != Kind::Move && event.kind != Kind::Release)
            continue;
        const std::int64_t gap = event.frame - frame;
        const bool next_move = event.kind == Kind::Move && gap == 1;
        const glm::vec2 from = next_move ? at + velocity : at;
        const bool in_pixels = whole(event.at) && whole(at);
        // Pixels from where the reader expects the point; only read when both are whole pixels.
        const auto dx = in_pixels ? static_cast<std::int64_t>(event.at.x - from.x) : 0;
        const auto dy = in_pixels ? static_cast<std::int64_t>(event.at.y - from.y) : 0;
        if (next_move && in_pixels && std::abs(dx) <= 3 && std::abs(dy) <= 3) {
            out += digits[(dx + 3) * 7 + dy + 3];
        } else {
            // Gaps of 0 to 3 fit in the digit itself; a longer one puts 4 there and the rest in a
            // count. A press 6 frames on gives 49 + 5 + 4 = 58, then the count 2.
            const int g = gap < 4 ? static_cast<int>(gap) : 4;
            out += digits[steady_moves + kind_index(event.kind) * 5 + g];
            if (g == 4)
                put_count(out, static_cast<std::uint64_t>(gap - 4));
            if (event.kind == Kind::Press && event.by_finger)
                out += finger_mark;
            if (in_pixels) {
                put_signed(out, dx);
                put_signed(out, dy);
            } else {
                out += '.';
                put_count(out, bits_of(event.at.x));
                put_count(out, bits_of(event.at.y));
            }
        }
        // Needs the old `at`, so it comes before the update. A raw point, a press, a release or a
        // longer gap resets it to 0, as in read_pointer.
        velocity = next_move && in_pixels ? event.at - at : glm::vec2(0.0f);
        at = event.at;
        frame = event.frame;
    }
    return out;
}

std::optional<std::vector<Replay::Event>> read_pointer(std::string_view code, std::string& error) {
    constexpr Kind kinds[] = {Kind::Move, Kind::Press, Kind::Release};
    std::vector<Replay::Event> events;
    Reader reader(code);
    std::int64_t frame = 0;
    glm::vec2 at{0.0f};
    glm::vec2 velocity{0.0f};
    while (!reader.done()) {
        Replay::Event event;
        const auto e = reader.digit();
        if (!e) {
            error = reader.error();
            return std::nullopt;
        }
        bool in_pixels = true;
        if (*e < steady_moves) {
            event.kind = Kind::Move;
            event.frame = frame + 1;
            event.at = at + velocity + glm::vec2(*e / 7 - 3, *e % 7 - 3);
        } else {
            const int h = *e - steady_moves;
            event.kind = kinds[h / 5];
            std::int64_t gap = h % 5;
            if (gap == 4) {
                const auto more = reader.count();
                if (!more) {
                    error = reader.error();
                    return std::nullopt;
                }
                gap += static_cast<std::int64_t>(*more);
            }
            event.frame = frame + gap;
            if (event.kind == Kind::Press && reader.peek(finger_mark)) {
                reader.skip();
                event.by_finger = true;
            }
            const glm::vec2 from = event.kind == Kind::Move && gap == 1 ? at + velocity : at;
            if (reader.peek('.')) {
                reader.skip();
                in_pixels = false;
                const auto x = reader.count();
                // y is read only once x has succeeded, so that error() still tells of x's fault.
                const auto y = x ? reader.count() : std::nullopt;
                if (!y) {
                    error = reader.error();
                    return std::nullopt;
                }
                if (*x > 0xffffffffu || *y > 0xffffffffu) {
                    error = reader.error("a float takes 32 bits");
                    return std::nullopt;
                }
                event.at = {float_of(static_cast<std::uint32_t>(*x)),
                            float_of(static_cast<std::uint32_t>(*y))};
                if (!std::isfinite(event.at.x) || !std::isfinite(event.at.y)) {
                    error = reader.error("a point that is not a number");
                    return std::nullopt;
                }
            } else {
                const auto dx = reader.signed_number();
                const auto dy = dx ? reader.signed_number() : std::nullopt;
                if (!dy) {
                    error = reader.error();
                    return std::nullopt;
                }
                // Added as doubles, since an offset read from a code can reach about 2^34, beyond
                // what a float holds exactly.
                event.at = {static_cast<float>(static_cast<double>(from.x) + static_cast<double>(*dx)),
                            static_cast<float>(static_cast<double>(from.y) + static_cast<double>(*dy))};
            }
        }
        // Must run before `at` and `frame` move on, as it compares with the previous event. A
        // one-digit move leaves in_pixels true and sets the velocity too.
        velocity = event.kind == Kind::Move && event.frame == frame + 1 && in_pixels ? event.at - at
                                                                                     : glm::vec2(0.0f);
        at = event.at;
        frame = event.frame;
        events.push_back(event);
    }
    return events;
}

// Takes 6 bits at a time from shift 60 down to 0. The fixed width of 4 + 10 * 6 = 64 bits makes
// separators needless.
std::string write_hashes(const std::vector<std::uint64_t>& hashes) {
    std::string out;
    for (const std::uint64_t hash : hashes)
        for (int shift = 60; shift >= 0; shift -= 6)
            out += digits[(hash >> shift) & 63u];
    return out;
}

std::optional<std::vector<std::uint64_t>> read_hashes(std::string_view code, std::string& error) {
    constexpr std::size_t per_hash = 11;
    // Once this holds, the inner loop cannot run out of digits within a hash. An empty code passes
    // and gives an empty list.
    if (code.size() % per_hash != 0) {
        error = "holds " + std::to_string(code.size()) + " digits, not 11 for each hash";
        return std::nullopt;
    }
    std::vector<std::uint64_t> hashes;
    Reader reader(code);
    while (!reader.done()) {
        std::uint64_t hash = 0;
        for (std::size_t i = 0; i < per_hash; ++i) {
            const auto d = reader.digit();
            if (!d) {
                error = reader.error();
                return std::nullopt;
            }
            // The ten shifts of 6 that follow would push the bits of a larger digit out of the 64.
            if (i == 0 && *d > 15) {
                error = reader.error("a hash's first digit holds 4 bits");
                return std::nullopt;
            }
            hash = (hash << 6) | static_cast<std::uint64_t>(*d);
        }
        hashes.push_back(hash);
    }
    return hashes;
}

} // namespace engine::replay_tracks
