#include "rules/StatSnapshot.h"

#include <cstring>
#include <iterator>

#include "rules/GameState.h"
#include "rules/StatLabels.h"

namespace deskfish {

namespace {

constexpr std::size_t HEADLINE_STATS = 5;
// Each headline label is two characters, six bytes: the line below copies them with a size
// known when it compiles.
constexpr std::size_t LABEL_SIZE = 6;
static_assert([] {
    for (std::size_t i = 0; i < HEADLINE_STATS; ++i) {
        if (!STAT_ROWS[i].headline || STAT_ROWS[i].label.size() != LABEL_SIZE) return false;
    }
    return true;
}());

}  // namespace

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
    static_assert(std::size(values) == HEADLINE_STATS);
    // Every turn writes two of these lines: written straight into the text at its longest and
    // cut to size, they cost about half of what an append per piece costs.
    out.resize(HEADLINE_STATS * (LABEL_SIZE + DELTA_NUMBER_ROOM) + (HEADLINE_STATS - 1) * join.size());
    char* const begin = out.data();
    char* end = begin;
    for (std::size_t i = 0; i < HEADLINE_STATS; ++i) {
        if (values[i] == 0) continue;
        if (end != begin) {
            std::memcpy(end, join.data(), join.size());
            end += join.size();
        }
        std::memcpy(end, STAT_ROWS[i].label.data(), LABEL_SIZE);
        end = write_delta_number(end + LABEL_SIZE, values[i]);
    }
    out.resize(static_cast<std::size_t>(end - begin));
}

std::string stat_changes_text(const StatSnapshot& changes, std::string_view join) {
    std::string out;
    write_stat_changes(out, changes, join);
    return out;
}

}  // namespace deskfish
