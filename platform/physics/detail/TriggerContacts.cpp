#include "platform/physics/detail/TriggerContacts.hpp"

#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

#include <algorithm>

namespace engine::detail {

void TriggerContacts::order(TriggerPair& pair) {
    if (pair.second->creation() < pair.first->creation()) {
        std::swap(pair.first, pair.second);
        std::swap(pair.first_serial, pair.second_serial);
    }
}

bool TriggerContacts::before(const TriggerPair& a, const TriggerPair& b) {
    if (a.first->creation() != b.first->creation())
        return a.first->creation() < b.first->creation();
    return a.second->creation() < b.second->creation();
}

bool TriggerContacts::same(const TriggerPair& a, const TriggerPair& b) {
    return a.first == b.first && a.second == b.second;
}

bool TriggerContacts::still_registered(const TriggerPair& pair) {
    return pair.first->m_serial == pair.first_serial && pair.second->m_serial == pair.second_serial;
}

void TriggerContacts::send_enter(GameObject& object, Collider& other, World& world) {
    if (object.active_in_hierarchy())
        world.send_trigger_enter(object, other);
}

void TriggerContacts::send_exit(GameObject& object, Collider& other, World& world) {
    // An object going inactive hears nothing, whatever order its components are switched off in.
    if (object.active_in_hierarchy())
        world.send_trigger_exit(object, other);
}

void TriggerContacts::send_exit(const TriggerPair& pair, World& world) {
    send_exit(pair.first->game_object(), *pair.second, world);
    send_exit(pair.second->game_object(), *pair.first, world);
}

void TriggerContacts::update(std::vector<TriggerPair>& touching, World& world) {
    for (TriggerPair& pair : touching)
        order(pair);
    std::sort(touching.begin(), touching.end(), before);
    touching.erase(std::unique(touching.begin(), touching.end(), same), touching.end());

    // Walk both sorted lists: only entered is an exit, only touching an enter, both stays.
    m_exits.clear();
    m_enters.clear();
    std::size_t kept = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < m_entered.size() || j < touching.size()) {
        if (j == touching.size() || (i < m_entered.size() && before(m_entered[i], touching[j]))) {
            m_exits.push_back(m_entered[i++]);
        } else if (i == m_entered.size() || before(touching[j], m_entered[i])) {
            m_enters.push_back(touching[j++]);
        } else {
            m_entered[kept++] = m_entered[i++];
            ++j;
        }
    }
    m_entered.resize(kept);

    // Callbacks may change the lists' colliders; index loops and fresh checks keep this safe.
    for (std::size_t k = 0; k < m_exits.size(); ++k)
        send_exit(m_exits[k], world);
    for (std::size_t k = 0; k < m_enters.size(); ++k) {
        const TriggerPair pair = m_enters[k];
        if (!still_registered(pair))
            continue;
        // The contact joins the entered ones only once both objects have heard of it; if a collider
        // leaves during the first call, whoever got the enter gets the exit and the other hears nothing.
        send_enter(pair.first->game_object(), *pair.second, world);
        if (!still_registered(pair)) {
            send_exit(pair.first->game_object(), *pair.second, world);
            continue;
        }
        send_enter(pair.second->game_object(), *pair.first, world);
        if (!still_registered(pair)) {
            send_exit(pair, world);
            continue;
        }
        m_entered.insert(std::upper_bound(m_entered.begin(), m_entered.end(), pair, before), pair);
    }
}

void TriggerContacts::drop(const Collider& collider, World& world) {
    // An exit's callback may drop another collider: that drop's pairs go past these and are gone again
    // when it returns.
    const std::size_t first = m_ended.size();
    std::erase_if(m_entered, [&](const TriggerPair& pair) {
        const bool involved = pair.first == &collider || pair.second == &collider;
        if (involved)
            m_ended.push_back(pair);
        return involved;
    });
    for (std::size_t k = first; k < m_ended.size(); ++k) {
        const TriggerPair pair = m_ended[k];
        send_exit(pair, world);
    }
    m_ended.resize(first);
}

void TriggerContacts::make_room(std::size_t pairs) {
    m_entered.reserve(pairs);
    m_exits.reserve(pairs);
    m_enters.reserve(pairs);
    m_ended.reserve(pairs);
}

} // namespace engine::detail
