#pragma once

namespace deskfish {
class GameState;
}

namespace deskfish::sim {

// Whether a run still asks something of the player, read from the state after each turn.
// Only turns from day 2 on count for the shares: day 1 starts everyone at the same place.

// Happy and calm at once: happiness 90 or more and stress 10 or less.
bool at_ease(const GameState& state);

// Which losing bound a stat is within 10 of, if any.
struct Danger {
    bool health = false;     // health 10 or less (collapse at 0)
    bool stress = false;     // stress 90 or more (burnout at 100)
    bool suspicion = false;  // suspicion 90 or more
    bool money = false;      // money below what the next lost boss check takes (fired below 0)
    bool any() const { return health || stress || suspicion || money; }
};
Danger danger(const GameState& state);

// Where the money of one run came from and went, in yuan, all amounts positive.
struct MoneyFlow {
    long long salary = 0;
    long long weekend_earned = 0;  // a weekend plan that pays (the part-time job)
    long long actions_earned = 0;  // an action whose card pays
    long long boss_fines = 0;      // what lost boss checks took, down to the last yuan
    long long shop = 0;
    long long weekend_spent = 0;
    long long actions_spent = 0;  // an action whose card costs (sick leave)

    long long earned() const { return salary + weekend_earned + actions_earned; }
    long long spent() const { return boss_fines + shop + weekend_spent + actions_spent; }
    void merge(const MoneyFlow& other);
};

// One run's tension, turn by turn.
struct RunTension {
    int turns_from_day_2 = 0;
    int happy = 0;  // happiness 90 or more, from day 2
    int calm = 0;   // stress 10 or less, from day 2
    int at_ease = 0;
    int in_danger = 0;
    int danger_health = 0, danger_stress = 0, danger_suspicion = 0, danger_money = 0;
    int first_danger_day = 0;  // 0 when no turn of the run was in danger, day 1 included
    int money_at_end = 0;
    MoneyFlow money;

    // The state as the turn's result panel shows it (after salary and boss check).
    void add_turn(const GameState& after);
};

}  // namespace deskfish::sim
