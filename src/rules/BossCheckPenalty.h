#pragma once

namespace deskfish {

class EventResolver;
class GameState;

// What a lost boss check cost, for the lines that tell the player. The amounts are those
// charged, before today's modifiers act on them.
struct BossCheckLoss {
    bool forgiven = false;  // the first day's grace: suspicion only, no money
    int money = 0;          // the balance may fall below 0
    int suspicion = 0;
    int count = 0;          // the run's money penalties, this one included
    int escalation = 0;     // what the earlier penalties added to this one
};

// A won check: happiness +1 and suspicion +2 (today's modifiers act on them), one more win and
// near miss, and the marks of a win under high stress or high suspicion.
void apply_boss_check_win(GameState& state, EventResolver& events);

// A lost check: one more loss in the run and in the week, the stress of a loss, the mark of one
// while overheated; then the first day's grace (once a run, on day 1 only) or the money
// penalty, 20 more for each earlier one, less what today's modifiers take off.
BossCheckLoss apply_boss_check_loss(GameState& state, EventResolver& events);

// The money the next lost check would take; 0 while the first day's grace is still to come.
int next_boss_check_money_penalty(const GameState& state);

// Whether the next lost check would be forgiven its money: day 1, and the grace not yet used.
bool first_day_grace_due(const GameState& state);

}  // namespace deskfish
