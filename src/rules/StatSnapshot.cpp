#include "rules/StatSnapshot.h"

#include <iterator>

#include "rules/GameState.h"
#include "rules/StatLabels.h"

namespace deskfish {

StatSnapshot snapshot_stats(const GameState& state) {
    return {state.money, state.happiness, state.health, state.suspicion, state.stress};
}

StatSnapshot stat_changes(const StatSnapshot& before, const StatSnapshot& after) {
    return {.money = after.money - before.money,
            .happiness = after.happiness - before.happiness,
            .health = after.health - before.health,
            .suspicion = after.suspicion - before.suspicion,
            .stress = after.stress - before.stress};
}

void write_stat_changes(std::string& out, const StatSnapshot& changes, std::string_view join) {
    const int values[] = {changes.money, changes.happiness, changes.health, changes.suspicion,
                          changes.stress};
    out.clear();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (values[i] == 0) continue;
        if (!out.empty()) out += join;
        append_labelled_delta(out, STAT_ROWS[i].label, values[i]);
    }
}

std::string stat_changes_text(const StatSnapshot& changes, std::string_view join) {
    std::string out;
    write_stat_changes(out, changes, join);
    return out;
}

}  // namespace deskfish
