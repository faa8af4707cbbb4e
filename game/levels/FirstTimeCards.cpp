/*
 * Chooses at most one first-time card each time the component is enabled. on_enable() only marks
 * the choice as pending and hides the old card; the next late_update() makes it, by walking what
 * brought() finds in the level copy and stopping at the first kind whose bit is missing from the
 * stored mask. tell() then switches the scene objects, and the new bit is stored.
 */
#include "game/levels/FirstTimeCards.hpp"

#include "game/characters/Helpers.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/levels/FirstTimeCardsSwitch.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/match/GameManager.hpp"
#include "game/props/Bomba.hpp"
#include "game/props/Moving.hpp"
#include "game/props/Portal.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"

using game::show;

void FirstTimeCards::reflect(engine::Reflector& r) {
    r.field("card", card, "the card shown on the start panel while it tells something new");
    r.field(
        "kinds", kinds,
        "picture and line of each kind, in order: fireball, bombs, portals, moving obstacles, team-mates, "
        "the opponent's helpers, a one-goal match");
}

std::vector<FirstTimeCards::Novelty> FirstTimeCards::brought() {
    const GameManager* match = GameManager::instance.get();
    const LevelManager* levels = LevelManager::instance.get();
    // The level copy must already exist, since what is new is read from its components and not
    // from its template.
    if (!match || match->tutorialMode || !levels || !levels->currentLvl)
        return {};
    const engine::GameObject& level = *levels->currentLvl;
    std::vector<Novelty> found{Novelty::Fireball};
    // Bombs wait for their wave switched off: the level's inactive objects count too.
    if (level.get_component_in_children<Bomba>(true))
        found.push_back(Novelty::Bombs);
    if (level.get_component_in_children<Portal>(true))
        found.push_back(Novelty::Portals);
    if (level.get_component_in_children<Moving>(true))
        found.push_back(Novelty::Moving);
    bool mates = false;
    bool rivals = false;
    // A helper's side is the half it starts in.
    for (const Helpers* helper : level.get_components_in_children<Helpers>(true)) {
        // A helper exactly on the centre line, z = 0, counts as the opponent's.
        mates = mates || helper->transform().position().z < 0.0f;
        rivals = rivals || helper->transform().position().z >= 0.0f;
    }
    if (mates)
        found.push_back(Novelty::TeamMates);
    if (rivals)
        found.push_back(Novelty::OpponentHelpers);
    if (match->curGoal == 1)
        found.push_back(Novelty::OneGoal);
    return found;
}

void FirstTimeCards::forget_seen(engine::Prefs& prefs) {
    prefs.keep_out_of_state(seen_key);
    // A store that has never kept a card does not gain the key here.
    if (prefs.has_key(seen_key))
        prefs.set_int(seen_key, 0);
}

void FirstTimeCards::awake() {
    world().system<engine::Prefs>().keep_out_of_state(seen_key);
}

void FirstTimeCards::on_enable() {
    m_pending = true;
    tell(std::nullopt);
}

void FirstTimeCards::late_update() {
    if (!m_pending)
        return;
    // Cleared before the switch is checked, so each enabling gets one attempt; turning the switch
    // on later takes effect at the next one.
    m_pending = false;
    const FirstTimeCardsSwitch* cards = world().find_system<FirstTimeCardsSwitch>();
    if (!cards || !cards->on)
        return;
    auto& prefs = world().system<engine::Prefs>();
    const int seen = prefs.get_int(seen_key, 0);
    for (const Novelty novelty : brought())
        if ((seen & bit(novelty)) == 0) {
            tell(novelty);
            // With seen = 1 (fireball) and bombs new, bit 2 is added and 3 is stored; other new
            // kinds keep their bits clear for a later panel.
            prefs.set_int(seen_key, seen | bit(novelty));
            return;
        }
}

void FirstTimeCards::tell(std::optional<Novelty> novelty) {
    m_telling = novelty;
    show(card, novelty.has_value());
    // Entries match by enum value, so a shorter list leaves the later kinds without a picture, and
    // nullopt hides them all.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        show(kinds[i], novelty && static_cast<std::size_t>(*novelty) == i);
}
