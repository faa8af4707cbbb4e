#pragma once
// First-time cards. The first time a level brings something new, its start panel shows a card: a small
// picture and one line about it. The kinds, in the order they are told when a level brings several at
// once (one card per start panel; the next new kind waits for the next start panel that has it): the
// fireball charge (every match outside the tutorial), bombs, portals, moving obstacles, team-mates (the
// player's helpers), the opponent's helpers, a one-goal match. The tutorial teaches with its own hints and
// shows no card.
//
// Each kind shows once per store: the store keeps a bit per kind seen under `seen_key`; reset progress
// clears it. The key is the presentation's: state dumps leave it out. The cards' objects are scene data,
// one per kind in the order above, under `card`; keep them on a presentation object.

#include "platform/core/Component.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Prefs;
}

class FirstTimeCards : public engine::Component {
public:
    static constexpr std::string_view type_name = "FirstTimeCards";
    static constexpr std::string_view seen_key = "seenCards";

    enum class Novelty { Fireball, Bombs, Portals, Moving, TeamMates, OpponentHelpers, OneGoal };
    static constexpr int novelty_count = 7;
    // The store bit of a kind.
    static int bit(Novelty novelty) { return 1 << static_cast<int>(novelty); }

    engine::GameObject* card = nullptr;       // the card: shown while it tells a kind
    std::vector<engine::GameObject*> kinds{}; // picture and line of each kind, in Novelty order

    // Every card shows again (reset progress).
    static void forget_seen(engine::Prefs& prefs);

    // What the current match brings, in Novelty order; nothing in the tutorial or without a match.
    static std::vector<Novelty> brought();
    // The kind the card tells now, if any.
    std::optional<Novelty> telling() const { return m_telling; }

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void on_enable() override;
    void late_update() override;

private:
    void tell(std::optional<Novelty> novelty);

    bool m_pending = false; // the start panel has just shown: choose the card once the match is set
    std::optional<Novelty> m_telling;
};
