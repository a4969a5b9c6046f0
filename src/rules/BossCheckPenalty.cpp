/*
 * Applies a won or lost boss check to the run's counters, flags and stats. A loss first asks
 * whether the day 1 grace is due, and otherwise charges money priced by the same function that
 * previews the next loss, so preview and charge agree. The shared state is the count of money
 * penalties taken so far, which must be read for the price before it goes up.
 */
#include "rules/BossCheckPenalty.h"

#include <algorithm>

#include "rules/EventResolver.h"
#include "rules/GameState.h"

namespace deskfish {

namespace {

constexpr int ESCALATION_STEP = 20;
constexpr int GRACE_SUSPICION = 5;

bool normal_mode(const GameState& state) { return state.mode == "normal_15d"; }

}  // namespace

void apply_boss_check_win(GameState& state, EventResolver& events) {
    events.apply_effects(Effects{{"happiness", 1}, {"suspicion", 2}});
    state.qte_success_count += 1;
    state.near_miss_count += 1;
    if (state.stress >= 90) state.flags.high_stress_90_qte_win = true;
    if (state.stress >= 80) state.flags.high_stress_qte_win = true;
    if (state.suspicion >= 80) RunFlags::bump(state.flags.high_suspicion_qte_successes);
}

BossCheckLoss apply_boss_check_loss(GameState& state, EventResolver& events) {
    state.qte_fail_count += 1;
    state.week_qte_fail_count += 1;
    state.apply_qte_fail_stress();
    if (state.has_state("overheated")) state.flags.overheated_qte_fail = true;

    if (first_day_grace_due(state)) {
        state.flags.day1_fail_used = true;
        events.apply_effects(Effects{{"suspicion", GRACE_SUSPICION}});
        return {.forgiven = true, .suspicion = GRACE_SUSPICION};
    }

    BossCheckLoss loss;
    loss.money = next_boss_check_money_penalty(state);
    // Bumped after the price is set, so that the price counts only earlier penalties. The third
    // one in normal_15d costs 35 + 2 * 20 = 75 before reductions; count is then 3 and escalation
    // 40.
    RunFlags::bump(state.flags.qte_money_penalty_count);
    loss.count = *state.flags.qte_money_penalty_count;
    loss.escalation = (loss.count - 1) * ESCALATION_STEP;
    loss.suspicion = std::max(0, (normal_mode(state) ? 15 : 10) -
                                     as_whole(state.get_day_mod("qte_fail_suspicion_reduction")));
    events.apply_effects(Effects{{"money", -loss.money}, {"suspicion", loss.suspicion}});
    return loss;
}

int next_boss_check_money_penalty(const GameState& state) {
    if (first_day_grace_due(state)) return 0;
    const int escalation = state.flags.qte_money_penalty_count.value_or(0) * ESCALATION_STEP;
    const int base = normal_mode(state) ? 35 : 30;
    // A reduction larger than the price gives 0, not a gain.
    return std::max(0, base + escalation - as_whole(state.get_day_mod("qte_fail_money_reduction")));
}

bool first_day_grace_due(const GameState& state) {
    return state.current_day == 1 && !state.flags.day1_fail_used;
}

}  // namespace deskfish
