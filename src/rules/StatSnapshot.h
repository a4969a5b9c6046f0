#pragma once

#include <string>
#include <string_view>

#include "rules/StatLabels.h"

namespace deskfish {

class GameState;

// The five headline stats at one moment, in StatId order: the turn, the night shop and the
// weekend note them before they change anything and show what moved.
struct StatSnapshot {
    int money = 0;
    int happiness = 0;
    int health = 0;
    int suspicion = 0;
    int stress = 0;
    bool operator==(const StatSnapshot&) const = default;

    // The value of a headline stat; 0 for any other.
    constexpr int of(StatId stat) const {
        switch (stat) {
            case StatId::money: return money;
            case StatId::happiness: return happiness;
            case StatId::health: return health;
            case StatId::suspicion: return suspicion;
            case StatId::stress: return stress;
            default: return 0;
        }
    }
};

StatSnapshot snapshot_stats(const GameState& state);

// Each stat's change from `before` to `after`.
StatSnapshot stat_changes(const StatSnapshot& before, const StatSnapshot& after);

// The non-zero changes as "金钱 +5" pieces in the stats' fixed order, `join` between two,
// written over `out`. No change gives the empty text.
void write_stat_changes(std::string& out, const StatSnapshot& changes, std::string_view join);
std::string stat_changes_text(const StatSnapshot& changes, std::string_view join);

}  // namespace deskfish
