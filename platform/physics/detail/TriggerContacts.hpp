#pragma once
// The trigger contacts of one physics world, and the delivery of their enter and exit calls.
//
// After each step the scene hands over the pairs touching in that step; the difference from the pairs
// already entered gives the exits and the enters. Exits go out first, then enters, each list in the
// creation order of the pairs' colliders, and each call to the first collider's object before the
// second's. A callback may disable or destroy colliders: `drop` ends their contacts at once, and an enter
// for a collider that has left the world in the meantime is not sent, so every object hears an exit
// after the enter it heard, and never an exit without one.

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class World;

namespace detail {

struct TriggerPair {
    Collider* first = nullptr; // the collider created first
    Collider* second = nullptr;
    std::uint64_t first_serial = 0; // the colliders' registrations when the contact was seen
    std::uint64_t second_serial = 0;
};

class TriggerContacts {
public:
    // `touching` holds this step's touching pairs in any order, repeats allowed; it is sorted in place.
    void update(std::vector<TriggerPair>& touching, World& world);
    // Ends every contact of `collider` now, sending the exits.
    void drop(const Collider& collider, World& world);
    // Room for `pairs` contacts in every list, so that updates and drops up to that many allocate nothing.
    void make_room(std::size_t pairs);

private:
    static void order(TriggerPair& pair);
    static bool before(const TriggerPair& a, const TriggerPair& b);
    static bool same(const TriggerPair& a, const TriggerPair& b);
    static bool still_registered(const TriggerPair& pair);
    static void send_enter(GameObject& object, Collider& other, World& world);
    static void send_exit(GameObject& object, Collider& other, World& world);
    static void send_exit(const TriggerPair& pair, World& world);

    std::vector<TriggerPair> m_entered; // sorted by `before`; each has had its enter sent
    std::vector<TriggerPair> m_exits;   // scratch of one update
    std::vector<TriggerPair> m_enters;  // scratch of one update
    std::vector<TriggerPair> m_ended;   // scratch of the drops under way, each one's pairs past the last's
};

} // namespace detail
} // namespace engine
