/*
 * Judges the state after a turn against fixed bounds and adds the verdict to a run's counters.
 * add_turn needs the turns in order, since it keeps the latest money and the first day in danger.
 */
#include "Tension.h"

#include "rules/GameState.h"
#include "rules/BossCheckPenalty.h"

namespace deskfish::sim {

bool at_ease(const GameState& s) {
    return s.happiness >= 90 && s.stress <= 10;
}

Danger danger(const GameState& s) {
    return Danger{.health = s.health <= 10,
                  .stress = s.stress >= 90,
                  .suspicion = s.suspicion >= 90,
                  .money = s.money < next_boss_check_money_penalty(s)};
}

void MoneyFlow::merge(const MoneyFlow& o) {
    salary += o.salary;
    weekend_earned += o.weekend_earned;
    actions_earned += o.actions_earned;
    boss_fines += o.boss_fines;
    shop += o.shop;
    weekend_spent += o.weekend_spent;
    actions_spent += o.actions_spent;
}

void RunTension::add_turn(const GameState& after) {
    money_at_end = after.money;
    const Danger d = danger(after);
    if (d.any() && first_danger_day == 0) first_danger_day = after.current_day;
    if (after.current_day < 2) return;
    ++turns_from_day_2;
    happy += after.happiness >= 90;
    calm += after.stress <= 10;
    // The member at_ease hides the free function here, so the call needs its sim:: qualifier.
    at_ease += sim::at_ease(after);
    // Adds 1 however many dangers hold; the four counters below can overlap.
    in_danger += d.any();
    danger_health += d.health;
    danger_stress += d.stress;
    danger_suspicion += d.suspicion;
    danger_money += d.money;
}

}  // namespace deskfish::sim
