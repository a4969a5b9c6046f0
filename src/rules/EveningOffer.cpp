/*
 * Decides whether an evening offer fits the run's conditions or health, and carries out a chosen
 * one on the GameState. The first check only reads; taking an offer does not repeat it, so callers
 * ask beforehand.
 */
#include "rules/EveningOffer.h"

#include <algorithm>

#include "rules/EventResolver.h"
#include "rules/GameState.h"

namespace deskfish {

bool may_offer(const EveningOffer& offer, const GameState& state) {
    // An offer with no requirements would fail both tests below, so it has to pass here.
    if (offer.always_offered()) return true;
    const bool by_state =
        std::any_of(offer.offered_with_states.begin(), offer.offered_with_states.end(),
                    [&state](const std::string& id) { return state.has_state(id); });
    // A negative limit means no health rule; with a limit of 40, health 40 qualifies and 41 does
    // not.
    return by_state || (offer.offered_at_health >= 0 && state.health <= offer.offered_at_health);
}

void take_offer(GameState& state, EventResolver& events, const EveningOffer& offer,
                const std::string& buff_fallback_id) {
    state.money -= offer.cost;
    if (!offer.effects.empty()) events.apply_effects(offer.effects);
    if (!offer.next_day_effects.empty()) state.queue_next_day_effects(offer.next_day_effects);
    if (!offer.next_day_mods.empty()) state.queue_next_day_mods(offer.next_day_mods, offer.name);
    if (offer.buff.present()) {
        const BuffSpec& buff = offer.buff;
        state.add_timed_buff(buff.id.empty() ? buff_fallback_id : buff.id,
                             buff.name.empty() ? offer.name : buff.name, buff.days > 0 ? buff.days : 1,
                             buff.mods, buff.start_effects);
    }
    if (!offer.clear_states.empty()) state.remove_states(offer.clear_states);
    // Runs last so the stat-driven conditions are judged on stats that already include the effects
    // above.
    state.refresh_stat_states();
}

}  // namespace deskfish
